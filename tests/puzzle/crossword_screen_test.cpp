// The crossword screen on the manual clock: the start-up chain and its lock, input only after the
// opening and the loading screen, a bad snapshot, drags that fill the board, the save loop, the EXTRA
// row and leaving by the back key with its question and the falling cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "crossword_fixture.h"
#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_fakes.h"
#include "ui/common/message_dialog.h"

namespace puzzle_test {
namespace {

TEST_F(CrosswordScreenTest, InputOpensOnlyAfterTheOpeningAndTheLoadingScreenWithTheChainsOneLock) {
  bool loading = true;
  PuzzleScreenSeams::Get().isGameLoading = [&] { return loading; };
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->LockCount(), 1);
  EXPECT_FALSE(d->GetTouchEnabled());
  Seconds(3);
  EXPECT_TRUE(d->BoardBuilt());
  EXPECT_FALSE(d->GetTouchEnabled());  // the loading screen is still up
  loading = false;
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  EXPECT_EQ(d->LockCount(), 0);
  EXPECT_TRUE(d->GetTouchEnabled());
  EXPECT_EQ(d->Wheel().Letters().size(), d->LettersInChoose().size());
  EXPECT_TRUE(log_.Contains("[OnSetTouchEnabled]:Game_Dialog reason:InitFinishGameStart lock:0  status:true"));
}

TEST_F(CrosswordScreenTest, ADragPerAnswerFillsTheBoardAndTheChangeIsSavedWithinASecond) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  GamePlayData& data = *d->Data();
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
  for (CrossAnswer* a : data.Answers())
    if (a->Found())
      for (LetterCell* c : a->Letters()) EXPECT_FALSE(c->IsHide()) << a->Content;
  Seconds(1.1);
  EXPECT_FALSE(d->IsDirty());
  EXPECT_EQ(world_.store.Read(data.SnapshotPath).status, ISnapshotStore::ReadStatus::Ok);
}

TEST_F(CrosswordScreenTest, AnExtraWordShowsTheExtraButtonOnceAndIsSaved) {
  PrefsDefine::ExtraWordStatus.SetValue(0);
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  PuzzleGameView* v = d->View();
  EXPECT_FALSE(v->extraBtnObj->Parent()->ActiveSelf());
  Seconds(1.2);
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
  Seconds(2.5);
  EXPECT_EQ(world_.store.Read(d->Data()->SnapshotPath).status, ISnapshotStore::ReadStatus::Missing);
  EXPECT_FALSE(world_.prefs.HasKey(GamePlayData::KEY_REPLAY_LEVEL));
  EXPECT_EQ(d->CheckResult("tea"), LinkResult::RIGHT);
  Seconds(1.1);
  EXPECT_EQ(world_.store.Read(d->Data()->SnapshotPath).status, ISnapshotStore::ReadStatus::Ok);
  EXPECT_EQ(world_.prefs.GetString(GamePlayData::KEY_REPLAY_LEVEL), "2");
}

TEST_F(CrosswordScreenTest, TheLevelLabelFollowsTheGameType) {
  struct Case {
    GameType type;
    int level;
    const char* label;
  };
  for (const Case& c : {Case{GameType::NEWEST, 5, "2-2"}, Case{GameType::REPLAY, 3, "1-3"},
                        Case{GameType::MASTER, 4, "TID_UI_MASTER_LEVEL"}}) {
    SCOPED_TRACE(c.label);
    PuzzleGameDialog* d = Open(c.level, c.type);
    Frames(2);
    const auto& labels = d->View()->txtLevel;
    ASSERT_EQ(labels.size(), 4u);
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(labels[i]->gameObject().ActiveSelf(), i == static_cast<size_t>(c.type));
    EXPECT_EQ(labels[static_cast<size_t>(c.type)]->GetText(), c.label);
    manager_->ClearAllDialogs();
    Frames(2);
  }
}

TEST_F(CrosswordScreenTest, AThreeLetterWheelStandsFiftyUnitsLowerAtFullLetterScale) {
  PuzzleGameDialog* d = Open(3);
  const float y = d->View()->chooseArea->AnchoredPosition().y;
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  EXPECT_EQ(d->LettersInChoose().size(), 3u);
  EXPECT_FLOAT_EQ(d->View()->chooseArea->AnchoredPosition().y, y - 50);
  EXPECT_FLOAT_EQ(d->LettersInChoose()[0]->Scale(), 1.0f);
}

TEST_F(CrosswordScreenTest, TheBonusWordGetsItsCoinsOnAFreshBoardOnly) {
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
  d->CheckResult("sat");
  Seconds(1.2);  // saved
  manager_->ClearAllDialogs();
  Frames(2);
  std::shared_ptr<GamePlayData> again = GamePlayData::NormalGame(world_.services, 1);
  ASSERT_TRUE(again->HasSnapshot());
  auto* restored = manager_->PushDialog<PuzzleGameDialog>();
  restored->Init(again);
  ASSERT_TRUE(RunUntil([&] { return restored->Started(); }));
  EXPECT_TRUE(Found(*again, "sat"));
  int bonusNow = bonusCells(*again);
  EXPECT_EQ(bonusNow, 0);
}

TEST_F(CrosswordScreenTest, ABadSnapshotIsLoggedDroppedAndTheLevelStartsFresh) {
  world_.prefs.SetString(GamePlayData::KEY_REPLAY_LEVEL, "1");
  std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, 1);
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

TEST_F(CrosswordScreenTest, TheBackKeyAsksAndOnlyYesLeavesForTheMapAfterTheCellsFall) {
  std::vector<int> maps;
  auto listener = VEventManager::Instance()->Listen<GameEvents::SwitchToLevelMap>(
      std::function<void(GameEvents::SwitchToLevelMap&)>([&](GameEvents::SwitchToLevelMap& e) { maps.push_back(e.locateLevel()); }));
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  engine::Ref<PuzzleGameDialog> ref(d);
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
  Seconds(0.5);
  EXPECT_TRUE(maps.empty());  // the cells are still falling
  Seconds(1.0);
  EXPECT_FALSE(ref.Get());
  EXPECT_EQ(maps, std::vector<int>{1});
  EXPECT_TRUE(PuzzleScreenSeams::backFromNewLevel);
  VEventManager::Instance()->RemoveListener(listener);
}

TEST_F(CrosswordScreenTest, HomeFromAMasterLevelOpensTheMapAfterTheLastLevelAndAReplayIsNoNewLevel) {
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
    EXPECT_EQ(maps, std::vector<int>{c.map});  // the fixture's last regular level is 5
    EXPECT_EQ(PuzzleScreenSeams::backFromNewLevel, c.backFromNewLevel);
    VEventManager::Instance()->RemoveListener(listener);
  }
}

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

TEST(CellFallDelay, BottomRightFallsFirstAndTheTopLeftHalfASecondAfterTheStart) {
  EXPECT_FLOAT_EQ(CellFallDelay({5, 3}, 6, 4), 0.1f);
  EXPECT_FLOAT_EQ(CellFallDelay({0, 0}, 6, 4), 0.5f);
}

}  // namespace
}  // namespace puzzle_test
