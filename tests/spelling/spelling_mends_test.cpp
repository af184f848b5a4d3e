// Faults the spelling screen mends: one free-hint request at a time with its lock released once,
// pooled objects returned still, overlays back to the pool they came from, a damaged snapshot; and the
// controls: the journey's label of a level, the hand toggle, the locked boosters' pages, the "Leave
// level" box's answers, a free booster's looks.
#include <gtest/gtest.h>

#include "engine/io/file_writer.h"
#include "foundation/persist/file_util.h"
#include "gamedata/tables/prefs_define.h"
#include "spelling/screen/game2_init_control.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/game2_video.h"
#include "booster_fakes.h"
#include "foundation/toolbox/game_utils.h"
#include "ui/common/message_dialog.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

// These tests drive the spelling screen through taps, closing, reopening and events, then look at
// what is left behind: locks, pools, snapshots, preferences and labels. Several open a level,
// leave it with BackHome, step time until the screen is gone, and open again, because the state
// that matters is what passes from one screen to the next. The later tests cover the controls and
// texts around the level, and set up tables, rows and stock before opening, since the screen is
// built from them.
class SpellingMends : public SpellingScreenTest {};

TEST_F(SpellingMends, AFreeHintTapWhileItsRequestIsOutIsIgnoredAndItsLockReleasedOnce) {
  FakeAdverts* ads = Plug<FakeAdverts>();
  ASSERT_TRUE(Open(2));
  engine::Button* button = View()->btnFreeHintVideo.Get();
  ASSERT_TRUE(button->gameObject().ActiveInHierarchy()) << "a fresh level offers the free hint";
  TapOn(*button);
  // The second tap comes while the first request is pending, so the advert layer must still hold
  // one request and one lock.
  TapOn(*button);
  ASSERT_EQ(ads->pending, std::vector<RvSlot>{RvSlot::PRE_AUTO_HINT});
  EXPECT_FALSE(screen->InputOn());
  // The advert layer reports both a failure and a close for the one request.
  VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(RvSlot::PRE_AUTO_HINT));
  // This is the second answer to the same request. The failure event has already ended it, so the
  // lock must not be released again; the count has to be exactly 0.
  ads->AnswerPending(false);
  EXPECT_EQ(screen->LockCount(), 0);
  EXPECT_TRUE(screen->InputOn());
  // The first move takes the offer away.
  Frames(1);
  Spell("c");
  Eng().StepSeconds(0.5);
  EXPECT_EQ(Row(), "C___");
  EXPECT_FALSE(button->gameObject().ActiveInHierarchy());
}

// The advert layer is present, so the button's absence comes from the saved move and not from
// missing adverts.
TEST_F(SpellingMends, AResumedLevelWithMovesOffersNoFreeHint) {
  Plug<FakeAdverts>();
  ASSERT_TRUE(Open(2));
  Spell("a");
  screen->BackHome();
  Eng().StepSeconds(1.0);
  ASSERT_TRUE(Open(2));
  // Shows that the level really was resumed; on a fresh start the button would be offered.
  EXPECT_TRUE(screen->ToolRetrieve->Retrieve());
  EXPECT_FALSE(View()->btnFreeHintVideo->gameObject().ActiveInHierarchy());
}

TEST_F(SpellingMends, PooledObjectsComeBackStillAndFreshToTheNextLevel) {
  ASSERT_TRUE(Open(2));
  Spell("ca");
  // Kept only to compare addresses after reopening, to prove that a pooled cell is used again.
  Game2SlotView* first = Slot(0);
  screen->BackHome();
  // Stops just after the screen goes, two frames past 0.7 s, while falls could still be running on
  // the cells handed back.
  Eng().StepSeconds(0.7 + 2.0 / 64);  // the falls are cut when the screen goes
  EXPECT_FALSE(screen);
  ReusableObjectManager& pools = *ReusableObjectManager::Instance();
  // "cats" has four letters, so four cells and four masks return, but only "c" and "a" stood in
  // slots.
  EXPECT_EQ(pools.IdleCount("LetterView"), 4);
  EXPECT_EQ(pools.IdleCount("LetterHintMask"), 4);
  EXPECT_EQ(pools.IdleCount("ChooseAreaLetter"), 2) << "only the letters standing in slots go back";
  ASSERT_TRUE(Open(2));
  Eng().StepSeconds(1.0);
  EXPECT_EQ(pools.IdleCount("LetterView"), 0) << "the next level takes its cells from the pool";
  EXPECT_EQ(pools.IdleCount("ChooseAreaLetter"), 0);
  bool reused = false;
  for (int i = 0; i < 4; ++i) {
    // The pool's order is not fixed by the test: the old cell may turn up in any of the four
    // slots.
    reused = reused || Slot(i) == first;
    // A fall or fade left running on a pooled cell would show here as a shifted or
    // half-transparent slot.
    EXPECT_FLOAT_EQ(Slot(i)->Rect()->AnchoredPosition().y, 0) << "no fall reaches the new level";
    EXPECT_FLOAT_EQ(Slot(i)->gameObject().GetComponent<engine::CanvasGroup>()->Alpha(), 1);
  }
  EXPECT_TRUE(reused);
}

TEST_F(SpellingMends, OverlaysOfGridLettersGoBackToTheDecorationPool) {
  auto booster = std::make_shared<VTableBoosterEntry>();
  booster->Id = "butterfly";
  // The active decoration's Id is also the name of the pool its figures come from, so both must
  // read "butterfly".
  world.tables.decorBooster = booster;
  ReusableObjectManager& pools = *ReusableObjectManager::Instance();
  ReusableObjectManager::CustomItem entry;
  entry.templateObject = engine::GameObject::Create("Figure");
  entry.type = "butterfly";
  pools.AddPool(entry);
  ASSERT_TRUE(Open(2));
  // The letter has to stand in a slot, since those are the ones handed back, with their overlays,
  // when the screen closes.
  Spell("c");
  Game2GridLetter* inSlot = dynamic_cast<Game2GridLetter*>(data->ChoosedLetters[0]);
  ASSERT_NE(inSlot, nullptr);
  // The overlay is stored under the key ChooseDecor but fetched from the "butterfly" pool.
  // Returning it by its key would put it in the wrong pool, which the two counts at the end tell
  // apart.
  inSlot->OverlayObjects[ChooseDecor] = spelling_pools::Fetch("butterfly", &inSlot->gameObject());
  screen->BackHome();
  Eng().StepSeconds(1.0);
  EXPECT_EQ(pools.IdleCount("butterfly"), 1);
  EXPECT_EQ(pools.IdleCount("ChooseDecor"), 0);
}

TEST_F(SpellingMends, ADamagedSnapshotOpensAFreshLevelAndDropsTheReplayMark) {
  world.prefs.SetInt(GamePlayData::KEY_REPLAY_LEVEL, 2);
  engine::Json env = {{"hash", ""}, {"type", 0}, {"level", 2}, {"data", {{"sd", "3*3*-1*-1"}}}};
  // The first opening is only there to learn the puzzle's hash. With the right hash and level in
  // the file, the snapshot has to be turned down for its data.
  ASSERT_TRUE(Open(2));
  env["hash"] = data->Puzzle.Hash;
  screen->BackHome();
  Eng().StepSeconds(1.0);
  // Pending writes must reach the disk first, or the screen's own snapshot could land on top of
  // the damaged one.
  Eng().GetFileWriter().Flush(dataDir_.Path() / "v_snp");
  ASSERT_TRUE(VFileUtil::WriteJSON(dataDir_.Path() / "v_snp", env, true));
  // Set again right before the opening under test, so the "none" at the end is that opening's
  // doing.
  world.prefs.SetInt(GamePlayData::KEY_REPLAY_LEVEL, 2);
  ASSERT_TRUE(Open(2));
  // A refused snapshot must leave nothing half restored: the row is empty and the grid is in its
  // starting order.
  EXPECT_FALSE(screen->ToolRetrieve->Retrieve());
  EXPECT_EQ(Row(), "____");
  EXPECT_EQ(Grid(), "catsoe");
  EXPECT_EQ(ReplayPref(), "none");
}

}  // namespace
}  // namespace spelling_test

namespace spelling_test {
namespace {

class SpellingControls : public SpellingScreenTest {};

TEST_F(SpellingControls, LabelsByGameTypeAndTheHandToggle) {
  ASSERT_TRUE(Open(2));
  EXPECT_TRUE(View()->txtLevel[0]->gameObject().ActiveSelf());
  EXPECT_EQ(View()->txtLevel[0]->GetText(), "1-2") << "the journey's label, not the level id";
  // There is one label per kind of game, and only the one in use may be active.
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(View()->txtLevel[static_cast<size_t>(i)]->gameObject().ActiveSelf());
  EXPECT_FALSE(View()->btnFreeHintVideo->gameObject().ActiveInHierarchy()) << "no video without the advert layer";
  // The same hand changes nothing; the other one runs the curtain, then applies.
  screen->ToolInitControl->OnLeftHandToggle(false);
  // The right hand is already set, so no curtain may open and the preference stays 0.
  EXPECT_EQ(manager_->OverlayDialogCount(), 0);
  EXPECT_EQ(PrefsDefine::HandType.Value(), 0);
  screen->ToolInitControl->OnLeftHandToggle(true);
  // The new hand is applied behind the curtain, so the preference and layout are read only after
  // it has had time to run.
  Eng().StepSeconds(2);
  EXPECT_EQ(PrefsDefine::HandType.Value(), 1);
  // The hand layout sits on the back button's parent, not on the button itself.
  auto* back = View()->backBtn->gameObject().Parent()->GetComponent<PuzzleGameHandLayout>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->CurrentHand(), EHand::Left);
}

TEST_F(SpellingControls, ALevelDeepInTheJourneyShowsItsGroupAndPlaceNewOrReplayed) {
  // Raised before opening so that level 14 lies within the journey.
  world.tables.maxLevel = 20;
  ASSERT_TRUE(Open(14));
  // Both labels seen here fit groups of three: level 14 follows four full groups, 12 levels, as
  // the second of the fifth, and level 2 is the second of the first.
  EXPECT_EQ(View()->txtLevel[0]->GetText(), "5-2");
  screen->BackHome();
  Eng().StepSeconds(1);
  ASSERT_TRUE(Open(14, GameType::REPLAY));
  EXPECT_TRUE(View()->txtLevel[1]->gameObject().ActiveSelf());
  // A replay shows the same text on its own label, at index 1.
  EXPECT_EQ(View()->txtLevel[1]->GetText(), "5-2");
}

TEST_F(SpellingControls, ALockedBoosterTapShowsItsPageExceptOnLevelOne) {
  ASSERT_TRUE(Open(1));
  screen->ToolHint->OnLockedBoosterClicked(ItemType::RANDOM_HINT);
  EXPECT_EQ(screen->ToolHint->LockedIntroPushes(), 0);
  screen->BackHome();
  Eng().StepSeconds(1);
  ASSERT_TRUE(Open(2));
  screen->ToolHint->OnLockedBoosterClicked(ItemType::RANDOM_HINT);
  // The counter belongs to the newly opened screen's tool, so this one push is from the tap just
  // made.
  EXPECT_EQ(screen->ToolHint->LockedIntroPushes(), 1);
}

}  // namespace
}  // namespace spelling_test

namespace spelling_test {
namespace {

TEST_F(SpellingControls, TheDebugAnswerLineListsTheExtrasInLinesOfThree) {
  ASSERT_TRUE(Open(6));
  // The breaks fit a count in which the answer takes the first place: two extras on the first
  // line, then three on the next. Tabs separate the words and the last line ends with a break too.
  EXPECT_EQ(screen->ToolDialog->AnswerLine(), "stare\n\ntears\trates\naster\ttaser\tresat\n");
  auto tools = GameEvents::DebugTools::Create();
  tools->Reason = "get answer";
  VEventManager::Instance()->Send(tools);
  // The line is matched only up to the answer; the extras are covered by the comparison above.
  EXPECT_TRUE(log_.Contains("[VDEBUG]answer: stare"));
}

}  // namespace
}  // namespace spelling_test

namespace spelling_test {
namespace {

TEST_F(SpellingControls, TheLeaveBoxAsksYesOrNo) {
  ASSERT_TRUE(Open(1));
  manager_->OnBackKey();
  Eng().StepSeconds(0.5);
  // The back key must open a box on top rather than leave the level, and the cast also fails if
  // another dialog is there.
  auto* box = dynamic_cast<VCommonMessageDialog*>(manager_->GetTop());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->View()->button1Label->GetText(), GameUtils::Localization("TID_UI_YES"));
  EXPECT_EQ(box->View()->button2Label->GetText(), GameUtils::Localization("TID_UI_NO"));
}

TEST_F(SpellingControls, AFreeBoosterShowsNeitherCountNorPrice) {
  FakeBoosterRows rows;  // shuffle free, hint for 30 coins
  rows.Install();
  // Two are owned, so the hidden count is due to the booster being free and not to an empty stock.
  world.player.items[ItemType::SHUFFLE] = 2;
  ASSERT_TRUE(Open(2));
  BoosterBtn& shuffle = *View()->shuffleBtn;
  // Checked first, because the looks compared below are those of an unlocked button.
  ASSERT_TRUE(shuffle.GetUnlocked());
  EXPECT_FALSE(shuffle.countNode->ActiveSelf());
  EXPECT_FALSE(shuffle.priceNode->ActiveSelf());
  BoosterBtn& hint = *View()->randomHintBtn;
  EXPECT_TRUE(hint.priceNode->ActiveSelf()) << "a paid booster with none owned shows its price";
  EXPECT_EQ(hint.price->GetText(), "30");
}

}  // namespace
}  // namespace spelling_test
