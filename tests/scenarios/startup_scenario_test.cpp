// The program's start, as a new player (empty data folder) and a returning one (a record there) see
// it: splash, loading overlay, the fifteen start-up tasks one a frame, the opening video for a new
// player, GameEvents::GameStart, then level 1 for the new player and the title for the returning one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/popup/popup_logic.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_start_event.h"
#include "foundation/core/init_task.h"
#include "foundation/core/reusable_object_manager.h"
#include "runtime/game_runtime.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/global_values.h"
#include "levelmap/level_map_context.h"
#include "levelmap/map/level_map_manager.h"
#include "foundation/ports/game_ports.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/play_services.h"
#include "support/engine_fixture.h"
#include "tutorial/intro_manager.h"
#include "ui/common/loading_dialog.h"
#include "ui/common/main_dialog.h"
#include "ui/stack/ui_manager.h"

namespace {

const std::vector<std::string> kTags = {"user data, notif", "managers", "logic 0", "logic 1", "logic 2",
                                        "logic 3",          "logic 4",  "reusable", "prompt", "intro",
                                        "video",            "gametank", "tank",     "load map", "gametank"};

class StartupScenario : public testing_support::EngineTest {
 protected:
  struct Seen {
    std::vector<std::string> tags;
    std::vector<int64_t> tagFrames;
    int64_t gameStartFrame = -1;
    std::vector<std::string> order;
    std::vector<bool> mapShown;  // the map scene's visibility changes, from its load on
  };
  // Runs the start until GameStart has been answered, or `limit` seconds.
  Seen Start(double limit = 30) {
    Seen seen;
    engine::Ref<LevelMapManager> map;
    int mapWatch = -1;
    InitTask::SubscribeTaskChanged([&seen, &map, &mapWatch](const std::string& tag) {
      seen.tags.push_back(tag);
      seen.tagFrames.push_back(engine::Time::FrameCount());
      // The map scene is there once its task has run; from then on its visibility is watched.
      if (map) return;
      map = engine::Ref<LevelMapManager>(dynamic_cast<LevelMapManager*>(LevelMapContext::Instance()->scene));
      if (map) mapWatch = map->OnMapVisibleChanged.Subscribe([&seen](bool shown) { seen.mapShown.push_back(shown); });
    });
    runtime_ = VGameRuntime::LoadFirstScene();
    EXPECT_NE(runtime_, nullptr);
    auto first = VEventManager::Instance()->Listen<GameEvents::GameStart>(
        [&seen](GameEvents::GameStart&) { seen.order.push_back("early listener"); });
    auto late = VEventManager::Instance()->Listen<GameEvents::GameStart>([&seen](GameEvents::GameStart&) {
      seen.order.push_back("late listener");
      seen.gameStartFrame = engine::Time::FrameCount();
    });
    startFrame_ = -1;
    for (int i = 0; i < limit * 64 && (seen.gameStartFrame < 0 || runtime_->IsLoading()); ++i) {
      Frames(1);
      if (startFrame_ < 0 && InitTask::IsRunning()) startFrame_ = engine::Time::FrameCount();
    }
    Frames(64);
    VEventManager::Instance()->RemoveListener(first);
    VEventManager::Instance()->RemoveListener(late);
    if (LevelMapManager* m = map.Get()) m->OnMapVisibleChanged.Unsubscribe(mapWatch);
    return seen;
  }
  VGameRuntime* runtime_ = nullptr;
  int64_t startFrame_ = -1;  // the frame the queue started in
};

TEST_F(StartupScenario, NewPlayerReachesLevelOneAndReturningPlayerTheTitle) {
  for (bool returning : {false, true}) {
    SCOPED_TRACE(returning ? "returning player" : "new player");
    if (returning) {
      ASSERT_TRUE(runtime_->Record()->SaveToFile());
      Restart();
      log_.Clear();
    }
    Seen seen = Start();
    EXPECT_EQ(seen.tags, kTags);
    ASSERT_EQ(seen.tagFrames.size(), kTags.size());
    EXPECT_EQ(seen.tagFrames[0], startFrame_) << "the first task starts inside the starting call";
    for (size_t i = 1; i < seen.tagFrames.size(); ++i)
      EXPECT_GE(seen.tagFrames[i], seen.tagFrames[i - 1] + 1) << "one task a frame, at " << seen.tags[i];
    // The pools' fill makes two copies a frame: the ten fly icons take five.
    EXPECT_GE(seen.tagFrames[8] - seen.tagFrames[7], 5) << "reusable runs over several frames";
    EXPECT_EQ(ReusableObjectManager::Instance()->IdleCount("COIN"), 10);
    EXPECT_EQ(VGlobalValues::Current().IsNewUser, !returning);
    const bool hiddenForTheVideo = seen.mapShown.size() >= 2 && !seen.mapShown[0] && seen.mapShown[1];
    EXPECT_EQ(hiddenForTheVideo, !returning)
        << "a new player's map hides behind the opening video and shows at its end; seen "
        << testing::PrintToString(seen.mapShown);
    EXPECT_EQ(log_.Contains("start_open_animation"), !returning) << "the opening video plays for a new player only";
    ASSERT_GE(seen.gameStartFrame, 0);
    EXPECT_EQ(seen.order, (std::vector<std::string>{"late listener", "early listener"})) << "newest listener first";
    EXPECT_FALSE(runtime_->IsLoading());
    VUIManager* manager = VUIManager::Instance();
    ASSERT_NE(manager, nullptr);
    if (returning) EXPECT_NE(dynamic_cast<MainDialog*>(manager->GetTop()), nullptr) << "the title is on top";
    else EXPECT_EQ(manager->GetTop()->DialogName(), "Game_Dialog2") << "a new player is in level 1";
    // A new player's level 1 opens under its first guide, an overlay of its own.
    auto* tutorial = dynamic_cast<VIntroManager*>(&Ports::Tutorial());
    const bool guided = tutorial && tutorial->Guide();
    EXPECT_EQ(guided, !returning);
    EXPECT_EQ(manager->OverlayDialogCount(), guided ? 1 : 0) << "the loading overlay is gone";
    EXPECT_EQ(VGlobalValues::Current().GameState, "lobby");
    // The level screens' services stand on the record and the shipped levels.
    PlayServices* play = runtime_->Play();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->player->Level(), runtime_->Record()->Level());
    std::unique_ptr<GamePlayData> level = GamePlayData::NormalGame(*play, play->player->Level());
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->Puzzle.Answer.empty());
    EXPECT_NE(runtime_->GetLogic<VPopupLogic>(), nullptr) << "the pop-up scheduler starts at \"logic 3\"";
    std::string errors;
    for (const engine::LogCapture::Line& line : log_.Lines())
      if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
    EXPECT_EQ(errors, "") << "no error on the way";
  }
}

TEST_F(StartupScenario, PauseDoesNothingResumeStopsPinning) {
  Start();
  log_.Clear();
  runtime_->OnApplicationPause(true);
  EXPECT_FALSE(log_.Contains("pinned notification"));
  runtime_->OnApplicationPause(false);
  EXPECT_TRUE(log_.Contains("no pinned notification to stop"));
}

}  // namespace
