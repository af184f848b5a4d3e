// The widget gallery played as a player would, on the manual clock: a swipe on the carousel, a tap on
// a tab, a held repeat button, the book turning to its last page and a page dragged back by hand.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/world/frame_renderer.h"
#include "support/engine_fixture.h"
#include "ui/widgets/book.h"
#include "ui/widgets/control_states.h"
#include "ui/widgets/page_widgets.h"
#include "ui/widgets/widget_gallery.h"

namespace {

using engine::Input;
using engine::Vector2;

class WidgetGalleryScenario : public testing_support::EngineTest {
 protected:
  WidgetGalleryScenario() {
    engine::Screen::Get().SetSize(1080, 1920);
    root = widgets::BuildWidgetGallery();
    Frames(1);
  }
  template <class T>
  T* Find(const char* path) {
    engine::GameObject* o = root->Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Design point (origin at the screen's centre, y up) as a screen point.
  static Vector2 At(float x, float y) { return {540 + x, 960 + y}; }
  engine::GameObject* root = nullptr;
};

TEST_F(WidgetGalleryScenario, SwipeTapHoldAndTurnPages) {
  auto* carousel = Find<SwitchViewAnimation>("Carousel");
  ASSERT_NE(carousel, nullptr);
  Input::Get().Drag({At(200, 310), At(180, 310), At(100, 310), At(-100, 310)});
  Frames(6);
  EXPECT_EQ(carousel->CurrentIndex(), 1);

  auto* map = Find<ButtonState>("Tabs/Map");
  auto* daily = Find<ButtonState>("Tabs/Daily");
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(daily->Focus());
  Input::Get().Tap(At(0, 630));
  Frames(3);
  EXPECT_TRUE(map->Focus());
  EXPECT_FALSE(daily->Focus());

  auto* repeats = Find<engine::Text>("Repeats");
  int before = std::stoi(repeats->GetText());
  Input::Get().QueuePointerDown(At(120, 770));
  Eng().StepSeconds(0.5);
  Input::Get().QueuePointerUp(At(120, 770));
  Frames(2);
  int held = std::stoi(repeats->GetText()) - before;
  EXPECT_GE(held, 4);  // one every 7 frames of 1/64 s while held
  EXPECT_LE(held, 5);

  auto* book = Find<Book>("Book");
  ASSERT_NE(book, nullptr);
  int flips = 0;
  book->OnFlip.Subscribe([&] { ++flips; });
  Eng().StepSeconds(8);
  EXPECT_EQ(book->currentPage, book->TotalPageCount());
  EXPECT_GE(flips, 2);

  // The left page dragged over to the right and let go there: it turns back.
  Input::Get().QueuePointerDown(At(-250, -860));
  Frames(1);
  for (int i = 1; i <= 30; ++i) {
    Input::Get().QueuePointerMove(At(-250.f + i * 18, -860));
    Frames(1);
  }
  EXPECT_TRUE(book->IsDragging());
  engine::OffscreenRenderer target(1080, 1920);
  engine::FrameRenderer::RenderFrame(Eng().GetScene(), target);  // draws mid-turn without faults
  Input::Get().QueuePointerUp(At(290, -860));
  Eng().StepSeconds(0.5);
  EXPECT_EQ(book->currentPage, book->TotalPageCount() - 2);
}

}  // namespace
