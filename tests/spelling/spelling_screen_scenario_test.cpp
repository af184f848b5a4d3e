// The spelling screen played by taps on the manual clock: judging a full row, slot taps, the set-up
// order and lock, leaving and clearing, the snapshot's cadence and the touch reactions.
#include <gtest/gtest.h>

#include "booster_fakes.h"
#include "engine/io/file_writer.h"
#include "foundation/persist/file_util.h"
#include "spelling/screen/game2_touch.h"
#include "ui/common/message_dialog.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

class SpellingScenario : public SpellingScreenTest {};

TEST_F(SpellingScenario, JudgingExtrasRepeatsWrongWordsAndTheTargetToTheClear) {
  ASSERT_TRUE(Open(1));
  EXPECT_TRUE(screen->InputOn());
  EXPECT_EQ(Grid(), "teaxe");

  // A new extra word: the surplus e (the target needs one e and the grid keeps the other) is blasted.
  Spell("eat");
  EXPECT_EQ(Row(), "EAT");
  EXPECT_FALSE(screen->InputOn()) << "judging keeps input off";
  Eng().StepSeconds(1.5);
  EXPECT_TRUE(screen->InputOn());
  EXPECT_EQ(Grid(), "t#axe") << "the first e went into the word; the other e still covers the target";
  EXPECT_EQ(Count("letter_explode"), 1);
  EXPECT_EQ(Row(), "___");
  EXPECT_EQ(Tracked().back(), "word_verification:extra");

  // An extra that needs all its letters blasts none.
  Spell("ate");
  Eng().StepSeconds(1.5);
  EXPECT_EQ(Count("letter_explode"), 1);
  EXPECT_EQ(Grid(), "t#axe");

  // "eat" again: the first repeat passes quietly, the next shows the toast.
  Spell("eat");
  Eng().StepSeconds(1.0);
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(Tracked().back(), "word_verification:repeat");
  Spell("eat");
  Eng().StepSeconds(1.0);
  EXPECT_EQ(toasts, std::vector<std::string>{"TID_CODE_EXTRA_WORD_REPEAT"});

  // A wrong word goes back to the grid.
  Spell("aet");
  Eng().StepSeconds(1.0);
  EXPECT_EQ(Tracked().back(), "word_verification:wrong");
  EXPECT_EQ(Count("word_error_2"), 1);
  EXPECT_EQ(Row(), "___");

  // The target clears: a coin per extra word, reason "extra", at most five icons.
  Spell("tea");
  EXPECT_EQ(Tracked().back(), "word_verification:answer");
  Eng().StepSeconds(3.0);
  ASSERT_EQ(flies.size(), 1u);
  EXPECT_EQ(flies[0].count, 2);
  EXPECT_EQ(flies[0].reason, "extra");
  EXPECT_EQ(flies[0].maxFlyCount, 5);
  EXPECT_TRUE(flies[0].modifyItemCount);
  EXPECT_EQ(clears, std::vector<std::string>{"after pop"});
  EXPECT_EQ(Count("level_clear"), 1);
  Eng().GetFileWriter().Flush(dataDir_.Path() / "v_snp");
  EXPECT_FALSE(std::filesystem::exists(dataDir_.Path() / "v_snp"));
  EXPECT_EQ(ReplayPref(), "none");
  EXPECT_FALSE(screen);
}

TEST_F(SpellingScenario, AReplayPaysNothingAndARestoredExtraToastsOnItsFirstRepeat) {
  world.player.level = 3;
  ASSERT_TRUE(Open(1, GameType::REPLAY));
  ASSERT_TRUE(data->IsReplay());
  Spell("eat");
  Eng().StepSeconds(1.5);  // written by the save loop, with the replay's level
  Eng().GetFileWriter().Flush(dataDir_.Path() / "v_snp_l");
  EXPECT_EQ(ReplayPref(), "1");
  // Leave and come back: "eat" was found before this screen opened.
  screen->BackHome();
  Eng().StepSeconds(1.0);
  EXPECT_EQ(maps, std::vector<int>{1});
  EXPECT_FALSE(Ports::Shop().BackFromNewLevel()) << "a replay does not count as a new level";
  ASSERT_TRUE(Open(1, GameType::REPLAY));
  EXPECT_EQ(data->FoundExtraWords.count("eat"), 1u);
  Spell("eat");
  Eng().StepSeconds(1.0);
  EXPECT_EQ(toasts, std::vector<std::string>{"TID_CODE_EXTRA_WORD_REPEAT"});
  Spell("tea");
  Eng().StepSeconds(3.0);
  EXPECT_TRUE(flies.empty()) << "nothing is paid on a replay";
  EXPECT_EQ(clears.size(), 1u);
}

TEST_F(SpellingScenario, SlotTapsTakeTheRestBackAndHintedSlotsKeepTheirMask) {
  ASSERT_TRUE(Open(2));  // "cats" with the c given
  LetterHintMask* mask0 = data->HintMasks[0].Get();
  ASSERT_NE(mask0, nullptr);
  EXPECT_EQ(mask0->LetterContent(), "c");
  EXPECT_FLOAT_EQ(mask0->Opacity(), mask0->Alpha);
  EXPECT_TRUE(Slot(0)->PromptRunning()) << "the prompt sits on the first empty slot";

  Spell("c");
  EXPECT_EQ(Slot(0)->GetRevealReason(), RevealReason::GAME2_HINTACTIVE);
  EXPECT_TRUE(Slot(1)->PromptRunning());
  Spell("ats");
  Eng().StepSeconds(0.1);
  // "cats" is the target: use a fresh level of the same word to test undo instead.
  Eng().StepSeconds(3.0);
  ASSERT_TRUE(Open(2));
  const int before = data->EffectiveOperation;
  Spell("o");  // a decoy into the hinted slot
  EXPECT_EQ(Slot(0)->GetRevealReason(), RevealReason::GAME2_ACTIVE);
  Eng().StepSeconds(0.2);
  EXPECT_FLOAT_EQ(data->HintMasks[0]->Opacity(), 0) << "the mask fades while its slot is filled";
  Spell("at");
  EXPECT_EQ(Row(), "OAT_");
  TapOn(*Slot(1));
  EXPECT_EQ(Row(), "O___");
  EXPECT_EQ(Grid(), "cats_e");
  EXPECT_TRUE(Slot(1)->PromptRunning());
  EXPECT_EQ(data->EffectiveOperation, before + 4);
  TapOn(*Slot(0));
  EXPECT_EQ(Row(), "____");
  Eng().StepSeconds(0.3);
  EXPECT_FLOAT_EQ(data->HintMasks[0]->Opacity(), data->HintMasks[0]->Alpha) << "the mask comes back";
  // A tap on an empty slot changes nothing; while a "step2-" tutorial step runs slot taps are ignored.
  TapOn(*Slot(2));
  EXPECT_EQ(data->EffectiveOperation, before + 5);
  Spell("c");
  Plug<StepTutorial>()->running = "step2-1";
  TapOn(*Slot(0));
  EXPECT_EQ(Row(), "C___");
}

TEST_F(SpellingScenario, SetUpRunsItsStepsInOrderAndOpensInputAfterThePopups) {
  holdPopups = true;
  std::unique_ptr<GamePlayData> made = GamePlayData::NormalGame(world.services, 2);
  data.reset(dynamic_cast<Game2PlayData*>(made.release()));
  world.player.level = 2;
  screen = manager_->PushDialog<PuzzleGame2Dialog>();
  screen->Init(data);
  EXPECT_EQ(screen->ToolOrder(), (std::vector<std::string>{
                                     "Game2Spell", "Game2Dialog", "Game2Retrieve", "Game2Video", "Game2InitControl",
                                     "Game2Touch", "Game2CenterAreaBuilder", "Game2Shuffle", "Game2Hint",
                                     "Game2Blasting", "Game2DecorHint", "Game2Intro", "Game2Tips",
                                     "Game2BeginnerPack", "Game2EditorRuntime"}));
  EXPECT_FALSE(screen->InputOn());
  Eng().StepSeconds(2);
  std::vector<std::string> steps;
  for (const auto& line : log_.Lines())
    if (line.text.rfind("GameInit--", 0) == 0) steps.push_back(line.text);
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "GameInit--5AsyncUsePregameFunctionItems", "GameInit--1TryRetrieve",
                       "GameInit--2AsyncInitControl", "GameInit--3AsyncInitEvent", "GameInit--4AsyncInitHardcoreArea",
                       "GameInit--6Wait", "GameInit--6Wait--end", "GameInit--7AsyncInitSingleTouchHandler",
                       "GameInit--7AsyncInitSingleTouchHandler--end", "GameInit--8InitFinished",
                       "GameInit--8InitFinished--end"}));
  EXPECT_FALSE(screen->InputOn()) << "locked until the pop-ups are done";
  EXPECT_FALSE(screen->Started);
  ASSERT_EQ(popups, std::vector<PopupCondition>{PopupCondition::GAME_DIALOG});
  ASSERT_TRUE(heldPopup);
  heldPopup(PopupCondition::GAME_DIALOG);
  EXPECT_TRUE(screen->InputOn());
  EXPECT_TRUE(screen->Started);
  EXPECT_EQ(screen->LockCount(), 0);
  // Two locks and one unlock leave input off.
  screen->SetTouchEnabled(false, "a");
  screen->SetTouchEnabled(false, "b");
  screen->SetTouchEnabled(true, "a");
  EXPECT_FALSE(screen->InputOn());
  screen->SetTouchEnabled(true, "b");
  EXPECT_TRUE(screen->InputOn());
  // One unlock too many is logged and keeps the rule: input is on at or below zero.
  screen->SetTouchEnabled(true, "surplus");
  EXPECT_EQ(screen->LockCount(), -1);
  EXPECT_TRUE(log_.Contains("released a lock not held"));
}

TEST_F(SpellingScenario, PopupAnswerAfterTheScreenIsGoneTouchesNothing) {
  holdPopups = true;
  Open(1);
  Eng().StepSeconds(2);
  ASSERT_TRUE(heldPopup);
  screen->BackHome();
  Eng().StepSeconds(1.5);
  EXPECT_FALSE(screen);
  heldPopup(PopupCondition::GAME_DIALOG);  // must not reach the destroyed screen
  EXPECT_EQ(maps, std::vector<int>{1});
}

TEST_F(SpellingScenario, LevelOneKeepsTheGridOrderOthersAreScattered) {
  ASSERT_TRUE(Open(1));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Letter(i)->Coordinate.first, i < 3 ? i : i - 3) << i;
  EXPECT_TRUE(log_.Contains("GameInit--4AsyncInitHardcoreArea"));
}

TEST_F(SpellingScenario, BackHomeSetsTheFlagAndAMasterLevelReturnsBeyondTheLast) {
  ASSERT_TRUE(Open(2));
  Ports::Shop().SetBackFromNewLevel(false);
  screen->BackHome();
  EXPECT_FALSE(screen->InputOn());
  Eng().StepSeconds(1.0);
  EXPECT_TRUE(Ports::Shop().BackFromNewLevel());
  EXPECT_EQ(maps, std::vector<int>{2});
  EXPECT_FALSE(screen) << "popped and destroyed 0.7 s later";
  ASSERT_TRUE(Open(2));
  data->GameType = GameType::MASTER;
  screen->BackHome();
  Eng().StepSeconds(1.0);
  EXPECT_EQ(maps.back(), world.tables.maxLevel + 1);
}

TEST_F(SpellingScenario, TheBackKeyAsksAndYesLeaves) {
  ASSERT_TRUE(Open(2));
  manager_->OnBackKey();
  Eng().StepSeconds(0.5);
  auto* question = dynamic_cast<VCommonMessageDialog*>(manager_->GetTop());
  ASSERT_NE(question, nullptr);
  TapOn(*question->View()->buttonTwo1);
  Eng().StepSeconds(1.5);
  EXPECT_EQ(maps, std::vector<int>{2});
}

TEST_F(SpellingScenario, SnapshotIsWrittenOnceASecondWhileDirtyOnceOnLeavingNeverUnchanged) {
  ASSERT_TRUE(Open(2));
  Game2Retrieve& r = *screen->ToolRetrieve;
  Eng().StepSeconds(3);
  EXPECT_EQ(r.Writes(), 0) << "nothing changed";
  Spell("a");
  Spell("t");
  Eng().StepSeconds(1.0);
  EXPECT_EQ(r.Writes(), 1) << "one write a real second takes both taps";
  Eng().StepSeconds(2.0);
  EXPECT_EQ(r.Writes(), 1) << "nothing changed since";
  Spell("s");
  screen->BackHome();
  EXPECT_EQ(r.Writes(), 2) << "written once more on leaving";
  Eng().GetFileWriter().Flush(dataDir_.Path() / "v_snp");
  std::optional<engine::Json> env = VFileUtil::ReadJSON(dataDir_.Path() / "v_snp", true);
  ASSERT_TRUE(env);
  EXPECT_EQ((*env)["data"]["sd"], "1*2*3*-1");
  Eng().StepSeconds(1.0);
  // The level opens again with the three letters in their slots and the prompt on the fourth.
  ASSERT_TRUE(Open(2));
  EXPECT_EQ(Row(), "ATS_");
  EXPECT_EQ(Grid(), "c___oe");
  EXPECT_TRUE(Slot(3)->PromptRunning());
  EXPECT_EQ(data->HintMasks[0]->LetterContent(), "*") << "a filled slot shows no mask";
}

TEST_F(SpellingScenario, TapsStartleTheFishEachTimeAndRippleAtMostTenTimesASecond) {
  ASSERT_TRUE(Open(1));
  fish->pokes.clear();
  const Game2Touch& touch = *screen->ToolTouch;
  Eng().StepSeconds(0.5);
  TapOn(*View()->fullScreenTouchArea);  // two frames: 1/32 s
  const double firstRipple = touch.LastRippleTime();
  Eng().StepSeconds(0.05 - 2.0 / 64);
  TapOn(*View()->fullScreenTouchArea);
  ASSERT_EQ(fish->pokes.size(), 2u);
  EXPECT_FLOAT_EQ(fish->pokes[0].second, 1.5f);
  EXPECT_GT(firstRipple, 0.5);
  EXPECT_EQ(touch.LastRippleTime(), firstRipple) << "no second ripple within a tenth of a second";
  Eng().StepSeconds(0.2);
  TapOn(*View()->fullScreenTouchArea);
  EXPECT_GT(touch.LastRippleTime(), firstRipple);
}

TEST_F(SpellingScenario, DebugPassLevelClearsAfterASecond) {
  ASSERT_TRUE(Open(1));
  VEventManager::Instance()->Send(GameEvents::DebugPassLevel::Create());
  EXPECT_FALSE(screen->InputOn());
  Eng().StepSeconds(0.8);
  EXPECT_TRUE(clears.empty());
  Eng().StepSeconds(1.5);
  EXPECT_EQ(clears, std::vector<std::string>{"after pop"});
}

TEST_F(SpellingScenario, PlayDataOfAnotherClassBuildsNothing) {
  world.services.newGameMode = false;
  std::shared_ptr<GamePlayData> crossword = GamePlayData::NormalGame(world.services, 1);
  PuzzleGame2Dialog* d = manager_->PushDialog<PuzzleGame2Dialog>();
  d->Init(crossword);
  Eng().StepSeconds(1);
  EXPECT_EQ(d->GameData, nullptr);
  EXPECT_FALSE(d->ToolSpell);
  EXPECT_TRUE(log_.Contains("play data of another class"));
}

}  // namespace
}  // namespace spelling_test
