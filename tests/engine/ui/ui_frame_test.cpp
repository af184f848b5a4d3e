// The whole frame: layout and drawing are phases of the engine's step, and one draw list per frame
// serves the painter and the next input's raycasts; it is kept while the scene stands still.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_frame.h"

namespace {

using engine::UiFrame;
using testing_support::UiTest;

class HoverRecorder : public engine::Component, public engine::IPointerEnterHandler {
 public:
  void OnPointerEnter(engine::PointerEventData&) override { ++enters; }
  int enters = 0;
};

class UiFrameTest : public UiTest {
 protected:
  engine::GameObject* TopHit(float x, float y) {
    std::vector<engine::RaycastHit> hits = engine::EventSystem::Get().RaycastAll(Screen(x, y));
    return hits.empty() ? nullptr : hits.front().object;
  }
};

TEST_F(UiFrameTest, TheStepDrawsToItsTargetAndPointerMovesShareTheFramesList) {
  engine::OffscreenRenderer target(108, 192);
  ASSERT_TRUE(target.IsValid());
  ImageNode("Red", nullptr, {0, 0}, {1080, 1920}, {1, 0, 0, 1})
      .gameObject()
      .AddComponent<HoverRecorder>();
  UiFrame& ui = UiFrame::Get();
  ui.SetTarget(&target);
  Frames(1);
  EXPECT_EQ(target.PixelAt(54, 96), 0xff0000ffu) << "drawn inside the step";

  const int64_t before = ui.BuildCount();
  for (int i = 0; i < 10; ++i) {
    engine::Input::Get().QueuePointerMove(Screen(static_cast<float>(i * 10), 0));
    Frames(1);
  }
  EXPECT_EQ(ui.BuildCount() - before, 0) << "nothing changed: the moves' raycasts and the painter keep the list";
  ui.SetTarget(nullptr);
}

TEST_F(UiFrameTest, AListIsNeverServedAfterWhatItPointsAtWasFreed) {
  engine::Image& doomed = ImageNode("Doomed", nullptr, {0, 0}, {400, 400});
  engine::Image& stays = ImageNode("Stays", nullptr, {0, 0}, {200, 200});
  doomed.gameObject().AddComponent<HoverRecorder>();
  Frames(1);
  engine::Destroy(&doomed.gameObject());
  Eng().GetScene().FlushDestroyed();  // freed between frames, after the last layout
  engine::Input::Get().QueuePointerMove(Screen(150, 0));
  Frames(1);  // the move's raycast must not walk the freed image
  EXPECT_EQ(TopHit(150, 0), nullptr);
  EXPECT_EQ(TopHit(50, 0), &stays.gameObject());
}

TEST_F(UiFrameTest, BetweenFramesTheListFollowsTheScene) {
  engine::Image& image = ImageNode("Image", nullptr, {0, 0}, {200, 200});
  Frames(1);
  EXPECT_EQ(TopHit(0, 0), &image.gameObject());
  image.gameObject().SetActive(false);
  EXPECT_EQ(TopHit(0, 0), nullptr);
}

}  // namespace
