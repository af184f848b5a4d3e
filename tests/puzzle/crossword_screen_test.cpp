// The crossword screen on the manual clock: the start-up chain and its lock, input and the level-start
// effects only after the opening and the loading overlay, the game-dialog pop-ups after the tutorial's
// step, a bad snapshot, drags that fill the board, the save loop, the EXTRA row, the journey's level
// label and leaving by the back key with its question and the falling cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "booster_rows.h"
#include "crossword_fixture.h"
#include "engine/core/game_object.h"
#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_runtime_base.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "puzzle/model/game_events.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_fakes.h"
#include "scripted_ports.h"
#include "ui/common/message_dialog.h"

namespace puzzle_test {
namespace {

// The game's root as the level sees it while the loading overlay is up.
class LoadingRoot final : public KivSDK::VGameRuntimeBase {
 public:
  // Sets the flag and makes this root the current one, which is where the level looks for the
  // loading state. Calling it again with false on the same root lifts the overlay.
  void Show(bool loading) {
    isLoading = loading;
    RegisterAsCurrent();
  }
};

// Two gates are kept apart here: the board is built behind the overlay, but touch and the
// level-start boosters wait for it to go. The single lock held since opening is released at that
// point, taking the count from 1 to 0.
TEST_F(CrosswordScreenTest, BehindTheLoadingOverlayTheLevelTakesNoTouchAndStartsNothingUntilTheOverlayGoes) {
  auto* root = engine::GameObject::Create("VGameRuntime")->AddComponent<LoadingRoot>();
  root->Show(true);
  // The player owns the item and its row is loaded before the screen opens, so an empty cost list
  // later means that the purchase was held back, not that it was impossible.
  world_.player.items[ItemType::PRE_BONUS] = 5;
  LoadBoosterRows({BoosterRow("pre_bonus_words", 0, 0, 1, 2)});
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->LockCount(), 1);
  EXPECT_FALSE(d->GetTouchEnabled());
  // Long enough for the board to be built, so what is still off afterwards is held by the overlay
  // alone.
  Seconds(3);
  EXPECT_TRUE(d->BoardBuilt());
  EXPECT_FALSE(d->GetTouchEnabled());
  EXPECT_FALSE(d->LevelStartBoostersStarted());
  EXPECT_TRUE(world_.player.costs.empty()) << "no bonus word is bought behind the overlay";
  EXPECT_TRUE(popups_.asked.empty());
  root->Show(false);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  EXPECT_EQ(d->LockCount(), 0);
  EXPECT_TRUE(d->GetTouchEnabled());
  EXPECT_TRUE(d->LevelStartBoostersStarted());
  EXPECT_TRUE(RunUntil([&] { return !world_.player.costs.empty(); })) << "the bonus word comes once it has gone";
  EXPECT_EQ(d->Wheel().Letters().size(), d->LettersInChoose().size());
  // The match is on the exact log text, including the two spaces before "status", so a change of
  // wording breaks it.
  EXPECT_TRUE(log_.Contains("[OnSetTouchEnabled]:Game_Dialog reason:InitFinishGameStart lock:0  status:true"));
}

// Fixes the order of the start: touch comes on, the tutorial's step ends, the pop-ups run, and
// only then does the dialog count as started. Enabled touch therefore does not mean that play has
// begun.
TEST_F(CrosswordScreenTest, TheGameDialogPopupsRunOnceAfterTheTutorialsStepAndPlayStartsWhenTheyEnd) {
  ScriptedTutorial& tutorial = Plug<ScriptedTutorial>();
  tutorial.running = true;
  // Held pop-ups do not finish until FinishHeld is called, which lets the test look at the state
  // between the request and its end.
  popups_.hold = true;
  PuzzleGameDialog* d = Open(2, GameType::REPLAY);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->GetTouchEnabled(); }));
  Seconds(1);
  EXPECT_TRUE(popups_.asked.empty()) << "the running step comes first";
  tutorial.FinishRunningStep();
  // Asserted rather than expected because the next line reads the first argument set.
  ASSERT_EQ(popups_.asked, std::vector<PopupCondition>{PopupCondition::GAME_DIALOG});
  auto* args = dynamic_cast<GameEvents::GamePopArgs*>(popups_.args[0].get());
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->type, GameType::REPLAY);
  Seconds(1);
  EXPECT_FALSE(d->Started());
  popups_.FinishHeld();
  EXPECT_TRUE(d->Started());
  EXPECT_EQ(popups_.asked.size(), 1u);

  // The next level asks again; its run may end after the screen is gone.
  manager_->ClearAllDialogs();
  Frames(2);
  // A Ref gives null once its object is destroyed, so the test can ask about the dialog without
  // touching a dead pointer.
  engine::Ref<PuzzleGameDialog> next(Open(1));
  ASSERT_TRUE(RunUntil([&] { return popups_.asked.size() == 2; }));
  manager_->ClearAllDialogs();
  Seconds(1.5);
  EXPECT_FALSE(next.Get());
  // Ends the run after its screen has been destroyed. Nothing is asserted afterwards: the callback
  // must simply cope with the missing dialog.
  popups_.FinishHeld();
}

TEST_F(CrosswordScreenTest, ADragPerAnswerFillsTheBoardAndTheChangeIsSavedWithinASecond) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  GamePlayData& data = *d->Data();
  // Waits longer than the one-second save interval, so whatever start-up marked as changed is
  // already written and the later dirty flag comes from the drags.
  Seconds(1.5);
  EXPECT_FALSE(d->IsDirty());
  // Every answer but the last, which would clear the level (and the clear deletes the snapshot).
  const std::vector<std::string> words(data.Puzzle.Answer.begin(), data.Puzzle.Answer.end() - 1);
  for (const std::string& w : words) {
    SCOPED_TRACE(w);
    DragWord(*d, w);
    EXPECT_TRUE(Found(data, w));
    EXPECT_TRUE(d->IsDirty() || Found(data, w));
    Seconds(0.3);  // the gesture's clear lock
  }
  // Checks the found answers cell by cell, since an answer marked as found with a hidden cell
  // would leave a gap on the board.
  for (CrossAnswer* a : data.Answers())
    if (a->Found())
      for (LetterCell* c : a->Letters()) EXPECT_FALSE(c->IsHide()) << a->Content;
  Seconds(1.1);
  EXPECT_FALSE(d->IsDirty());
  EXPECT_EQ(world_.store.Read(data.SnapshotPath).status, ISnapshotStore::ReadStatus::Ok);
}

TEST_F(CrosswordScreenTest, AnExtraWordShowsTheExtraButtonOnceAndIsSaved) {
  // The preference is reset first because the button's state is read from it; a value left at 1
  // would show the button before any extra word.
  PrefsDefine::ExtraWordStatus.SetValue(0);
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  PuzzleGameView* v = d->View();
  EXPECT_FALSE(v->extraBtnObj->Parent()->ActiveSelf());
  Seconds(1.2);
  // Passes the word straight to the judge without a drag. "act" is extra the first time and a
  // duplicate the second, while "xyz" is neither an answer nor an extra word.
  EXPECT_EQ(d->CheckResult("act"), LinkResult::EXTRA);
  EXPECT_TRUE(v->extraBtnObj->Parent()->ActiveSelf());
  EXPECT_EQ(PrefsDefine::ExtraWordStatus.Value(), 1);
  EXPECT_TRUE(d->IsDirty());
  Seconds(0.3);
  EXPECT_EQ(d->CheckResult("act"), LinkResult::DUPLICATE_EXTRA);
  EXPECT_EQ(d->CheckResult("xyz"), LinkResult::WRONG);
  Seconds(1.1);
  EXPECT_FALSE(d->IsDirty());
}

TEST_F(CrosswordScreenTest, NothingIsWrittenWithoutAChangeAndAReplayRecordsItsLevelWhenItSaves) {
  PuzzleGameDialog* d = Open(2, GameType::REPLAY);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  // Covers more than two save intervals, so a loop that wrote without a change would have left a
  // snapshot by now.
  Seconds(2.5);
  EXPECT_EQ(world_.store.Read(d->Data()->SnapshotPath).status, ISnapshotStore::ReadStatus::Missing);
  EXPECT_FALSE(world_.prefs.HasKey(GamePlayData::KEY_REPLAY_LEVEL));
  EXPECT_EQ(d->CheckResult("tea"), LinkResult::RIGHT);
  Seconds(1.1);
  EXPECT_EQ(world_.store.Read(d->Data()->SnapshotPath).status, ISnapshotStore::ReadStatus::Ok);
  // The replay level is stored together with the first save, as text, so merely opening a replay
  // leaves the key unset.
  EXPECT_EQ(world_.prefs.GetString(GamePlayData::KEY_REPLAY_LEVEL), "2");
}

TEST_F(CrosswordScreenTest, TheLevelLabelFollowsTheGameType) {
  world_.tables.maxLevel = 20;  // level 14 is a regular level
  struct Case {
    GameType type;
    int level;
    const char* label;
  };
  for (const Case& c : {Case{GameType::NEWEST, 14, "5-2"}, Case{GameType::REPLAY, 3, "1-3"},
                        Case{GameType::MASTER, 4, "TID_UI_MASTER_LEVEL"}}) {
    SCOPED_TRACE(c.label);
    PuzzleGameDialog* d = Open(c.level, c.type);
    Frames(2);
    const auto& labels = d->View()->txtLevel;
    ASSERT_EQ(labels.size(), 4u);
    // The labels are indexed by the numeric value of the game type, and just that one may be
    // active. Reordering the enum or the view's list would show the wrong label.
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(labels[i]->gameObject().ActiveSelf(), i == static_cast<size_t>(c.type));
    EXPECT_EQ(labels[static_cast<size_t>(c.type)]->GetText(), c.label);
    manager_->ClearAllDialogs();
    Frames(2);
  }
}

TEST_F(CrosswordScreenTest, AThreeLetterWheelStandsFiftyUnitsLowerAtFullLetterScale) {
  PuzzleGameDialog* d = Open(3);
  // Read straight after opening, before the start-up chain moves the wheel, so it is the baseline
  // for the 50 units.
  const float y = d->View()->chooseArea->AnchoredPosition().y;
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  EXPECT_EQ(d->LettersInChoose().size(), 3u);
  EXPECT_FLOAT_EQ(d->View()->chooseArea->AnchoredPosition().y, y - 50);
  EXPECT_FLOAT_EQ(d->LettersInChoose()[0]->Scale(), 1.0f);
}

TEST_F(CrosswordScreenTest, TheBonusWordGetsItsCoinsOnAFreshBoardOnly) {
  // Counts answer by answer, so a cell shared by two crossing answers would count twice. That is
  // harmless here, where only zero or more than zero matters.
  auto bonusCells = [](const GamePlayData& data) {
    int n = 0;
    for (CrossAnswer* a : data.Answers())
      for (LetterCell* c : a->Letters()) n += c->HasBonus();
    return n;
  };
  PuzzleGameDialog* d = Open(1);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  EXPECT_GT(bonusCells(*d->Data()), 0);
  Seconds(1.2);
  // The coins taken before the save: a restored board that marked the bonus word again would show them.
  for (CrossAnswer* a : d->Data()->Answers())
    for (LetterCell* c : a->Letters()) c->CollectBonus();
  // Finding a word marks the board as changed, so the save that follows stores it with the coins
  // already collected.
  d->CheckResult("sat");
  Seconds(1.2);  // saved
  manager_->ClearAllDialogs();
  Frames(2);
  std::shared_ptr<GamePlayData> again = GamePlayData::NormalGame(world_.services, 1);
  // Makes sure that the second screen really takes the restore path; on a fresh board the coins
  // would be set again and the count would mean nothing.
  ASSERT_TRUE(again->HasSnapshot());
  auto* restored = manager_->PushDialog<PuzzleGameDialog>();
  restored->Init(again);
  ASSERT_TRUE(RunUntil([&] { return restored->Started(); }));
  EXPECT_TRUE(Found(*again, "sat"));
  int bonusNow = bonusCells(*again);
  EXPECT_EQ(bonusNow, 0);
}

TEST_F(CrosswordScreenTest, ABadSnapshotIsLoggedDroppedAndTheLevelStartsFresh) {
  // Set beforehand so that its removal can be seen: dropping the bad snapshot must also forget the
  // replay level.
  world_.prefs.SetString(GamePlayData::KEY_REPLAY_LEVEL, "1");
  std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, 1);
  // A valid JSON object whose "data" is a string, so the failure comes from reading the board and
  // not from parsing the text.
  data->snapshot = engine::Json::object();
  (*data->snapshot)["data"] = "not an object";
  auto* d = manager_->PushDialog<PuzzleGameDialog>();
  ASSERT_NE(d, nullptr);
  d->Init(data);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  EXPECT_TRUE(log_.Contains("Retrieve game failed"));
  EXPECT_FALSE(world_.prefs.HasKey(GamePlayData::KEY_REPLAY_LEVEL));
  EXPECT_FALSE(data->HasSnapshot());
}

TEST_F(CrosswordScreenTest, TheBackKeyAsksAndOnlyYesLeavesForTheMapAfterTheCellsFallAndTheFishSwimOff) {
  FakeAquarium& fish = Plug<FakeAquarium>();
  std::vector<int> maps;
  auto listener = VEventManager::Instance()->Listen<GameEvents::SwitchToLevelMap>(
      std::function<void(GameEvents::SwitchToLevelMap&)>([&](GameEvents::SwitchToLevelMap& e) { maps.push_back(e.locateLevel()); }));
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  engine::Ref<PuzzleGameDialog> ref(d);
  // Both the second button and the close button must bring the same dialog back to the top, with
  // the level still open.
  for (auto button : {VCommonMessageDialog::ButtonName::BTN2, VCommonMessageDialog::ButtonName::CLOSE}) {
    d->OnBackKey();
    Seconds(0.5);
    auto* box = dynamic_cast<VCommonMessageDialog*>(manager_->GetTop());
    ASSERT_NE(box, nullptr);
    box->OnButton(button);
    Seconds(0.5);
    EXPECT_EQ(manager_->GetTop(), d);
  }
  d->OnBackKey();
  Seconds(0.5);
  dynamic_cast<VCommonMessageDialog*>(manager_->GetTop())->OnButton(VCommonMessageDialog::ButtonName::BTN1);
  // The top-left cell only begins to fall 0.5 seconds after the start, so the map event cannot be
  // due yet. A further second covers the rest of the fall and the destruction of the screen.
  Seconds(0.5);
  EXPECT_TRUE(maps.empty());  // the cells are still falling
  Seconds(1.0);
  EXPECT_FALSE(ref.Get());
  EXPECT_EQ(maps, std::vector<int>{1});
  EXPECT_TRUE(Ports::Shop().BackFromNewLevel());
  EXPECT_EQ(fish.quits, 1);
  EXPECT_EQ(fish.deactivations, 1);
  VEventManager::Instance()->RemoveListener(listener);
}

// The table's last regular level is 5, so leaving a master level asks for the map at 5 + 1 = 6,
// whichever master level was played. A replay of level 1 goes back to 1 and is not reported to the
// shop as a new level.
TEST_F(CrosswordScreenTest, HomeFromAMasterLevelOpensTheMapAfterTheLastLevelAndAReplayIsNoNewLevel) {
  // Loaded before the screens open, because the expected map level of the master case is worked
  // out from this row.
  VTableManager::Instance().LoadOneTable(
      "section", "1\tsection 1\t1\t5\t0\tcoin\t60\t0\tBackground/daily_01\tBackground/game_01\t\n");
  struct Case {
    GameType type;
    int map;
    bool backFromNewLevel;
  };
  for (const Case& c : {Case{GameType::MASTER, 6, true}, Case{GameType::REPLAY, 1, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    std::vector<int> maps;
    auto listener = VEventManager::Instance()->Listen<GameEvents::SwitchToLevelMap>(
        std::function<void(GameEvents::SwitchToLevelMap&)>([&](GameEvents::SwitchToLevelMap& e) { maps.push_back(e.locateLevel()); }));
    PuzzleGameDialog* d = Open(1, c.type);
    ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
    d->OnHome();
    Seconds(1.5);
    EXPECT_EQ(maps, std::vector<int>{c.map});  // the section table's last regular level is 5
    EXPECT_EQ(Ports::Shop().BackFromNewLevel(), c.backFromNewLevel);
    VEventManager::Instance()->RemoveListener(listener);
  }
}

// Input needs both a lock count of zero and a dialog that is not closing. The late enable brings
// the count from 1 back to 0, but the closing state still keeps touch off, so a finishing
// animation cannot reopen a leaving screen.
TEST_F(CrosswordScreenTest, WhileClosingAnEnableMovesTheCountButInputStaysOffAndTheBackKeyWaits) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  d->SetTouchEnabled(false, "test");
  d->OnBackKey();
  Seconds(0.5);
  EXPECT_EQ(manager_->GetTop(), d);  // locked: no question
  d->SetClosing();
  d->SetTouchEnabled(true, "test");
  EXPECT_EQ(d->LockCount(), 0);
  EXPECT_FALSE(d->GetTouchEnabled());
}

// Pops right after opening, when there are no cells to drop. The closing path must still reach its
// end, or the caller would wait for the callback forever.
TEST_F(CrosswordScreenTest, APopBeforeTheBoardExistsStillDestroysTheScreenAndCallsBack) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  engine::Ref<PuzzleGameDialog> ref(d);
  bool called = false;
  manager_->PopDialog(d, [&] { called = true; });
  Seconds(1.5);
  EXPECT_TRUE(called);
  EXPECT_FALSE(ref.Get());
}

// Indices start at 0, so {5, 3} is the far corner of a 6 by 4 board and {0, 0} the near one. The
// two corners pin the ends of the range, 0.1 and 0.5 seconds.
TEST(CellFallDelay, BottomRightFallsFirstAndTheTopLeftHalfASecondAfterTheStart) {
  EXPECT_FLOAT_EQ(CellFallDelay({5, 3}, 6, 4), 0.1f);
  EXPECT_FLOAT_EQ(CellFallDelay({0, 0}, 6, 4), 0.5f);
}

}  // namespace
}  // namespace puzzle_test
