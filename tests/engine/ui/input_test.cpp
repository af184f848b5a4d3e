// Injected input through the frame loop: touch phases, keys, button clicks, pointer and drag events,
// and a drag that takes a press away from a button inside a scroll view.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::PointerEventData;
using engine::TouchPhase;
using engine::Vector2;
using testing_support::UiTest;

// Records the pointer events it receives, in order.
class EventRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
  void OnBeginDrag(PointerEventData& d) override { events.push_back("begin"); }
  void OnDrag(PointerEventData& d) override {
    events.push_back("drag");
    lastDelta = d.delta;
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
  std::vector<std::string> events;
  Vector2 lastDelta;
};

class InputTest : public UiTest {
 protected:
  Input& In() { return Input::Get(); }
};

TEST_F(InputTest, TouchPhasesOneChangePerFrame) {
  In().Drag({{100, 100}, {120, 100}, {140, 110}});
  std::vector<TouchPhase> phases;
  std::vector<Vector2> deltas;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    if (In().TouchCount() == 0) continue;
    phases.push_back(In().GetTouch(0).phase);
    deltas.push_back(In().GetTouch(0).deltaPosition);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                              TouchPhase::Ended}));
  EXPECT_EQ(deltas[2], (Vector2{20, 10}));
  EXPECT_EQ(In().TouchCount(), 0);

  // A held touch that does not move is stationary; the mouse view agrees with touch 0.
  In().QueuePointerDown({5, 5});
  Frames(1);
  EXPECT_TRUE(In().GetMouseButtonDown(0));
  Frames(1);
  EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(In().GetMouseButton(0));
  EXPECT_FALSE(In().GetMouseButtonDown(0));
  In().QueuePointerCancel();
  Frames(1);
  EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(In().GetMouseButtonUp(0));
}

TEST_F(InputTest, EscapeIsDownForExactlyOneFrame) {
  In().PressKey(KeyCode::Escape);
  int downFrames = 0;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    downFrames += In().GetKeyDown(KeyCode::Escape);
  }
  EXPECT_EQ(downFrames, 1);
  EXPECT_FALSE(In().GetKey(KeyCode::Escape));
}

TEST_F(InputTest, TapClicksAnInteractableButtonOnly) {
  auto& image = ImageNode("Button", nullptr, {0, 0}, {200, 100});
  auto* button = image.gameObject().AddComponent<engine::Button>();
  int clicks = 0;
  button->AddClickListener([&] { ++clicks; });

  In().Tap(Screen(50, 20));
  Frames(2);
  EXPECT_EQ(clicks, 1);

  In().Tap(Screen(150, 0));  // outside
  Frames(2);
  EXPECT_EQ(clicks, 1);

  // Pressed on the button, released outside it: no click.
  In().Drag({Screen(0, 0), Screen(300, 0)});
  Frames(3);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  In().Tap(Screen(0, 0));
  Frames(2);
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);

  // A canvas group that is not interactable disables buttons under it.
  auto* group = root_->gameObject().AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  In().Tap(Screen(0, 0));
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ListenerMayDestroyItsButtonDuringTheClick) {
  auto& image = ImageNode("Button", nullptr, {0, 0}, {200, 100});
  auto* button = image.gameObject().AddComponent<engine::Button>();
  int later = 0;
  button->AddClickListener([&] { engine::Destroy(&image.gameObject()); });
  button->AddClickListener([&] { ++later; });  // still runs: the object goes at the end of the frame
  In().Tap(Screen(0, 0));
  Frames(3);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(Eng().GetScene().Find("Canvas/Button"), nullptr);
  In().Tap(Screen(0, 0));
  Frames(2);  // nothing left to hit; no crash
}

TEST_F(InputTest, PointerAndDragEventsInOrder) {
  auto& image = ImageNode("Target", nullptr, {0, 0}, {400, 400});
  auto* recorder = image.gameObject().AddComponent<EventRecorder>();
  In().Drag({Screen(0, 0), Screen(5, 0), Screen(40, 0), Screen(60, 10)});
  Frames(6);
  // The first 5-pixel move is below the drag threshold; the drag starts at 40.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "click",
                                                         "end"}));
  EXPECT_EQ(recorder->lastDelta, (Vector2{20, 10}));

  recorder->events.clear();
  In().QueuePointerMove(Screen(500, 0));  // the mouse leaves without a press
  Frames(1);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"exit"}));
}

TEST_F(InputTest, DragInsideAScrollViewTakesThePressFromItsButton) {
  engine::RectTransform& view = Node("View", nullptr, {0, 0}, {400, 400});
  view.gameObject().AddComponent<engine::Image>();  // catches input for the view
  view.gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform& content = Node("Content", &view, {0, 0}, {400, 1200});
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 1200});
  scroll->SetContent(&content);
  scroll->SetHorizontal(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  scroll->SetInertia(false);
  auto& item = ImageNode("Item", &content, {0, -100}, {300, 150});
  item.GetRectTransform()->SetAnchorMin({0.5f, 1});
  item.GetRectTransform()->SetAnchorMax({0.5f, 1});
  auto* button = item.gameObject().AddComponent<engine::Button>();
  int clicks = 0;
  button->AddClickListener([&] { ++clicks; });

  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);  // at the top
  In().Drag({Screen(0, 100), Screen(0, 150), Screen(0, 300)});
  Frames(5);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content.AnchoredPosition().y, 200, 1e-3f);  // moved with the pointer
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.f / 800.f, 1e-4f);

  // Clamped: dragging far past the end stops at the bottom.
  In().Drag({Screen(0, -100), Screen(0, 400), Screen(0, 1500)});
  Frames(5);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);

  // A plain tap on the item still clicks it (its rect is now scrolled off; tap where it is).
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);
  In().Tap(Screen(0, 100));
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
