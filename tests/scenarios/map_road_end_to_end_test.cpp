// The road of one level end to end, on the whole game and the real map, by taps as a player would:
// a returning player at level 12 (the last of section 1) opens the map from the title, taps the group
// of levels 10-12, plays level 12 behind the curtain by tapping its letters, clears it and continues.
// The return to the map then runs its tasks at their exact times (the group's finish, the chest path
// and light, the decoration unlock, the chest's reward, the path and the cursor, the decoration's
// automatic reward) and ends in the pre-level dialog of levels 13-15; the record is on disk within a
// second of the clear. A failure prints the interface tree and the routines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "daily/reward/main_reward_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/json_parse.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/routine/scheduler.h"
#include "engine/world/frame_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_dump.h"
#include "tap_player.h"
#include "foundation/core/init_task.h"
#include "gamedata/record/record_rules.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_map_book_dialog.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_events.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map.h"
#include "levelmap/map/level_map_manager.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "spelling/model/game2_play_data.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "ui/common/change_dialog.h"
#include "ui/common/main_dialog.h"

namespace flow_testing {
namespace {

class MapRoad : public TapPlayer {
 protected:
  void TearDown() override {
    if (HasFailure()) {
      std::cout << "--- journal\n";
      for (const Entry& e : journal_) std::cout << e.time << " " << e.what << "\n";
      std::cout << "--- interface tree\n" << engine::DumpUi(Eng().GetScene()) << "\n--- routines\n"
                << Eng().Routines().Dump() << "\n";
    }
    InitTask::UnsubscribeTaskChanged(taskToken_);
    if (VEventManager* bus = VEventManager::Instance())
      for (auto& l : own_) bus->RemoveListener(l);
  }
  void Journal() {
    taskToken_ = InitTask::SubscribeTaskChanged([this](const std::string& tag) { journal_.push_back({"task " + tag, Now()}); });
    auto note = [this](std::string what) { journal_.push_back({std::move(what), Now()}); };
    VEventManager* bus = VEventManager::Instance();
    own_ = {
        bus->Listen<LevelMapEvents::TakeChapterDecorationRewardByLevel>(
            [note](auto& e) { note("automatic reward " + std::to_string(e.level)); }),
        bus->Listen<GameEvents::OnLevelClear>([note](auto& e) { note("clear " + std::to_string(e.Data->LevelId)); }),
    };
  }
  // Log lines holding a watched fragment go to the journal at the frame they appear in.
  void OnFrame() override {
    for (auto& [fragment, seen] : watched_)
      for (int n = log_.Count(fragment); seen < n; ++seen) journal_.push_back({"log " + fragment, Now()});
    NoteCursor();
  }
  // The map's cursor jumps: noted at the frame it leaves its group point.
  void NoteCursor() {
    LevelMapManager* map = LevelMapManager::Instance();
    engine::GameObject* cursor = map && map->Map() ? map->Map()->CursorGo.Get() : nullptr;
    if (!cursor || !cursor->ActiveInHierarchy() || !map->MapTrans()) return;
    // Along the map, so a scroll of the whole map is no jump.
    const float x = cursor->transform().Position().x - map->MapTrans()->Position().x;
    if (cursorX_ && std::fabs(*cursorX_ - x) > 1) journal_.push_back({"cursor moves", Now()});
    cursorX_ = x;
  }
  std::optional<float> cursorX_;
  InitTask::Token taskToken_ = 0;
  std::vector<std::shared_ptr<VEventListener>> own_;
  std::vector<std::pair<std::string, int>> watched_ = {
      {"map_ani_unlock", 0}, {"unlock effect:", 0}, {"decor_reward_record", 0}, {"Take onFinish", 0},
      {"map_ani_complete", 0}, {"enter_pre_level", 0}};
};

TEST_F(MapRoad, LevelTwelveFromTheMapToThePreLevelDialogOfThirteen) {
  StartReturning(12);
  Journal();
  // The title's Play: the map screen comes up over the chapter map and takes touches once its run ends.
  auto* title = Top<MainDialog>();
  ASSERT_NE(title, nullptr);
  TapOn(title->View()->btnPlay.Get());
  ASSERT_TRUE(Until([this] { return Top<MainLevelMapDialog>() && !Flow()->IsSwitchingToLevelMap(); }, 10));
  auto* mapScreen = Top<MainLevelMapDialog>();
  ASSERT_TRUE(Until([mapScreen] { return mapScreen->GetTouchEnabled(); }, 2));
  Eng().StepSeconds(0.5);
  Screenshot(Eng(), "road_1_map_screen.png");

  // The map book from its button, on the player's chapter, and closed again.
  engine::GameObject* bookButton = mapScreen->View()->handbookButton.Get();
  ASSERT_TRUE(bookButton && bookButton->ActiveInHierarchy()) << "the book button shows from the first decoration on";
  TapOn(bookButton->GetComponentInChildren<engine::Button>());
  ASSERT_TRUE(Until([this] { return Top<MainMapBookDialog>() != nullptr; }, 2));
  auto* book = Top<MainMapBookDialog>();
  Eng().StepSeconds(0.5);
  EXPECT_EQ(book->CurrentChapterId(), 1);
  Screenshot(Eng(), "road_2_map_book.png");
  TapOn(book->View()->closeBtn.Get());
  ASSERT_TRUE(Until([this] { return Top<MainLevelMapDialog>() != nullptr; }, 2));
  Eng().StepSeconds(0.5);

  // The group of levels 10-12: its pre-level dialog with level 12 chosen.
  TapOnMap(LevelMapContext::Instance()->Scene().GetLevelTransform(12));
  ASSERT_TRUE(Until([this] { return Top<MainPreGameDialog>() != nullptr; }, 2)) << StackNames().back();
  auto* pre = Top<MainPreGameDialog>();
  ASSERT_TRUE(pre->Group() && pre->Group()->Contain(10) && pre->Group()->Contain(12));
  Eng().StepSeconds(0.5);
  Screenshot(Eng(), "road_3_pre_level_10_12.png");

  // Play: the curtain, then the level screen.
  journal_.clear();
  TapOn(pre->View()->btnPlay.Get());
  ASSERT_TRUE(Until([this] { return Seen("EnterLevel 12"); }, 5));
  EXPECT_TRUE(Seen("push Game_Background_Dialog"));
  auto* screen = Top<PuzzleGame2Dialog>();
  ASSERT_NE(screen, nullptr);
  Eng().StepSeconds(1);
  Screenshot(Eng(), "road_4_level_12.png");

  // The level by taps, its clear, and the clear dialog's continue.
  SpellTheLevel(*screen);
  ASSERT_TRUE(Until([this] { return Top<VGameClearDialog>() != nullptr; }, 10));
  const double cleared = Find("clear 12")->time;
  ASSERT_TRUE(Until([this] { return LevelOnDisk() == 13; }, 1)) << "the record is on disk within a second";
  EXPECT_LE(Now() - cleared, 1.0 + 1e-9);
  auto* clear = Top<VGameClearDialog>();
  Eng().StepSeconds(2);
  Screenshot(Eng(), "road_5_clear.png");
  journal_.clear();
  cursorX_.reset();
  engine::Button* next = clear->View()->btnContinue && clear->View()->btnContinue->gameObject().ActiveInHierarchy()
                             ? clear->View()->btnContinue.Get()
                             : clear->View()->btnTapContinue.Get();
  TapOn(next);

  // The return: its tasks at their times, the chest's reward collected by a tap, then the next group.
  bool collected = false;
  ASSERT_TRUE(Until(
      [&] {
        auto* reward = Top<MainRewardDialog>();
        if (reward && !collected && reward->GetTouchEnabled()) {
          collected = true;
          Screenshot(Eng(), "road_6_chest_reward.png");
          journal_.push_back({"collect", Now()});
          TapOn(reward->View()->CollectButton.Get());
        }
        return !Flow()->IsSwitchingToLevelMap() && Top<MainPreGameDialog>() != nullptr;
      },
      30));
  // In frames of 1/64 s: up to the reward from the request, after it from the tap on collect.
  const double asked = Find("SwitchToLevelMap 13 new Game_Clear_Dialog")->time;
  const double collectAt = Find("collect")->time;
  std::vector<std::string> timeline;
  for (const Entry& e : journal_) {
    if (e.what.rfind("task ", 0) != 0 && e.what.rfind("push ", 0) != 0 && e.what.rfind("log ", 0) != 0 &&
        e.what != "cursor moves")
      continue;
    const bool after = e.time > collectAt;
    const long frames = std::lround((e.time - (after ? collectAt : asked)) * 64);
    timeline.push_back(e.what + (after ? " @collect+" : " @") + std::to_string(frames));
  }
  EXPECT_EQ(timeline, (std::vector<std::string>{
                          "task show loading @0",
                          "task loading chapter @18",          // the curtain is in
                          "task show map dialog @22",
                          "push Main_Map_Dialog @22",
                          "task finish level12 @23",           // the group of 10-12 finishes
                          "task increase reward path100012 @24",  // the path runs to the chest
                          "task refresh reward box state @78",  // the chest lights up
                          "push Main_Unlock_Animation @78",
                          "task map unlock animation13 @128",  // the decoration of level 13 unlocks
                          "log unlock effect: @128",
                          "task open reward box @203",         // the chest pays
                          "push Main_Reward_Dialog @203",
                          "task increase path13 @collect+49",  // the path grows to the next group
                          "cursor moves @collect+156",         // the cursor jumps to level 13
                          "log decor_reward_record @collect+220",  // the decoration's automatic reward
                          "push Main_Pre_Game_Dialog @collect+312",
                          "log Take onFinish @collect+312",
                          "log enter_pre_level @collect+312",
                      }));
  Eng().StepSeconds(0.5);
  Screenshot(Eng(), "road_7_pre_level_13_15.png");
  auto* next13 = Top<MainPreGameDialog>();
  ASSERT_NE(next13->Group(), nullptr);
  EXPECT_TRUE(next13->Group()->Contain(13) && next13->Group()->Contain(15));
  EXPECT_TRUE(Record().IsSectionRewardTaken(100012));
}

}  // namespace
}  // namespace flow_testing
