// The map as a player drags it (the program's --map view of chapter 11, on the manual clock): a
// fling moves the map, which coasts on after the finger lifts and slows to a stop; a drag past the
// map's start stretches it, and it springs back to the start; flings towards the far end stop there.
#include <gtest/gtest.h>

#include "engine/assets/streaming_assets.h"
#include "engine/ui/input.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_preview.h"
#include "support/engine_fixture.h"

namespace {

using engine::Input;
using engine::Vector2;

class MapDragScenario : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
    ASSERT_TRUE(levelmap::StartMapPreview(11));
    manager = LevelMapManager::Instance();
    for (int i = 0; i < 640 && !manager->LoadComplete(); ++i) Frames(1);
    ASSERT_TRUE(manager->LoadComplete());
    Frames(2);
  }
  float X() const { return manager->MapTrans()->LocalPosition().x; }
  // A finger moving `dx` screen pixels across the middle of the screen, one step a frame.
  void Swipe(float fromX, float dx, int steps) {
    Input::Get().QueuePointerDown({fromX, 960});
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Input::Get().QueuePointerMove({fromX + dx * i / steps, 960});
      Frames(1);
    }
    Input::Get().QueuePointerUp({fromX + dx, 960});
    Frames(1);
  }

  LevelMapManager* manager = nullptr;
};

TEST_F(MapDragScenario, AFlingCoastsAndTheEndsSpringBack) {
  // A quick fling to the left: the map follows and keeps going after release.
  const float before = X();
  Swipe(900, -400, 6);
  const float released = X();
  EXPECT_LT(released, before - 3);
  Frames(16);
  const float coasting = X();
  EXPECT_LT(coasting, released - 0.5f) << "the map coasts on";
  Frames(64 * 4);
  const float rest = X();
  Frames(10);
  EXPECT_EQ(X(), rest) << "and comes to rest";
  // Far past the start: stretched by at most the rubber band, then back at the start bound.
  const float start = -manager->HalfScreenLength();  // the map's left edge at the view's left edge
  for (int i = 0; i < 6; ++i) Swipe(100, 800, 20);
  Input::Get().QueuePointerDown({100, 960});
  for (int i = 1; i <= 20; ++i) {
    Input::Get().QueuePointerMove({100.f + 40 * i, 960});
    Frames(1);
  }
  const float stretched = X();
  EXPECT_GT(stretched, start);
  EXPECT_LT(stretched, start + 1.2f + 1e-3f);
  Input::Get().QueuePointerUp({900, 960});
  Frames(64);
  EXPECT_NEAR(X(), start, 0.01f);
  // Flings towards the far end: the map stops at its end bound.
  const engine::Rect bounds = manager->Map()->Bounds();
  const float end = start - (bounds.width - 2 * manager->HalfScreenLength());
  for (int i = 0; i < 25; ++i) {
    Swipe(1000, -900, 5);
    Frames(8);
  }
  Frames(64 * 3);
  EXPECT_NEAR(X(), end, 0.01f);
}

}  // namespace
