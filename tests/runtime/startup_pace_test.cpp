// The root's start-up as the engine sees it: its pace and pointer settings, the order of the logic
// components, and the opening video's hold on the frame rate.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/core/frame_pace.h"
#include "runtime/game_runtime.h"
#include "support/engine_fixture.h"
#include "ui/common/loading_dialog.h"
#include "ui/stack/ui_manager.h"

namespace {

class StartupPace : public testing_support::EngineTest {
 protected:
  // Steps frames until `done`, for at most two minutes of wall time (a loaded machine decodes slowly).
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
    }
    return true;
  }
  VMainLoadingDialog* Loading() const {
    VUIManager* manager = VUIManager::Instance();
    return manager ? dynamic_cast<VMainLoadingDialog*>(manager->GetOverlayTop()) : nullptr;
  }
  int ChildIndex(const char* name) const {
    for (int i = 0; i < runtime_->gameObject().ChildCount(); ++i)
      if (runtime_->gameObject().Child(i)->Name() == name) return i;
    return -1;
  }
  static engine::FramePace& Pace() { return engine::FramePace::Get(); }
  VGameRuntime* runtime_ = nullptr;
};

TEST_F(StartupPace, TheRootSetsThePaceAndTheVideoLiftsItWhileItPlays) {
  ASSERT_EQ(Pace().TargetFrameRate(), engine::FramePace::kPlatformDefault);
  ASSERT_TRUE(Pace().MultiTouchEnabled());
  runtime_ = VGameRuntime::LoadFirstScene();
  ASSERT_NE(runtime_, nullptr);
  EXPECT_EQ(Pace().TargetFrameRate(), 60);
  EXPECT_EQ(Pace().FrameBudget(), std::chrono::microseconds(16666));
  EXPECT_FALSE(Pace().MultiTouchEnabled());

  // A new player (empty data folder) sees the opening video at the end of loading.
  ASSERT_TRUE(RunUntil([&] { return Loading() && Loading()->IsPlayingVideo(); }));
  EXPECT_EQ(Pace().TargetFrameRate(), engine::FramePace::kPlatformDefault);
  EXPECT_EQ(Pace().FrameBudget(), std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return !Loading() || !Loading()->IsPlayingVideo(); }));
  EXPECT_EQ(Pace().TargetFrameRate(), 60);
  ASSERT_TRUE(RunUntil([&] { return !runtime_->IsLoading(); }));
  EXPECT_EQ(Pace().TargetFrameRate(), 60);

  // "logic 4" made the dictionary before the map.
  int dictionary = ChildIndex("DictionaryLogic"), map = ChildIndex("LevelMapLogic");
  ASSERT_GE(dictionary, 0);
  ASSERT_GE(map, 0);
  EXPECT_LT(dictionary, map);
}

TEST_F(StartupPace, ALoadingDialogGoneMidVideoGivesThePaceBack) {
  runtime_ = VGameRuntime::LoadFirstScene();
  ASSERT_TRUE(RunUntil([&] { return Loading() != nullptr; }));
  Loading()->PlayVideo();
  ASSERT_EQ(Pace().TargetFrameRate(), engine::FramePace::kPlatformDefault);
  engine::Destroy(&Loading()->gameObject());
  Frames(1);
  EXPECT_EQ(Pace().TargetFrameRate(), 60);
}

}  // namespace
