// One-finger gestures, drag relays, focus groups, button styles and the hold-to-repeat emitter,
// driven by injected touches on the manual clock.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/core/event_manager.h"
#include "ui/widgets/button_widgets.h"
#include "ui/widgets/control_states.h"
#include "ui/widgets/touch_widgets.h"

namespace {

using engine::Input;
using engine::Vector2;
using testing_support::UiTest;

// Injects taps and drags, steps frames until they have been handled, and compares what the widgets
// reported or how they look. The touch fixture nests a child inside a larger area, so a test can
// choose whether a press lands on the handler's own image or on the child. The focus tests build
// buttons that join their group on activation, so the group pointer and sprites have to be set
// before that. Focus, style and toggle changes made by code are checked without running a frame.
class TouchTest : public UiTest {
 protected:
  TouchTest() {
    area = &ImageNode("Area", nullptr, {0, 0}, {600, 600});
    child = &ImageNode("Child", area->GetRectTransform(), {200, 200}, {100, 100});
    handler = area->gameObject().AddComponent<SingleTouchHandler>();
    handler->OnTouchBegan.Subscribe([this](Vector2 p) { began.push_back(p); });
    handler->OnTouchEnded.Subscribe([this](Vector2 p, Vector2) { ended.push_back(p); });
    handler->OnClicked.Subscribe([this](Vector2 p) { clicks.push_back(p); });
  }
  engine::Image* area = nullptr;
  engine::Image* child = nullptr;
  SingleTouchHandler* handler = nullptr;
  std::vector<Vector2> began, ended, clicks;
};

// A distance of 14 is still a click and 15 is not, so the limit is inclusive.
TEST_F(TouchTest, ClickOnlyWithinFourteenPixels) {
  struct Case {
    float distance;
    bool click;
  } cases[] = {{14, true}, {15, false}, {0, true}};
  for (const Case& c : cases) {
    // Clears the clicks alone; began and ended keep growing over the three cases, which is why
    // three of each are expected after the loop.
    clicks.clear();
    Input::Get().Drag({Screen(0, 0), Screen(c.distance, 0)});
    Frames(4);
    EXPECT_EQ(clicks.size(), c.click ? 1u : 0u) << c.distance;
    EXPECT_FALSE(handler->touching);
  }
  EXPECT_EQ(began.size(), 3u);
  EXPECT_EQ(ended.size(), 3u);
}

TEST_F(TouchTest, TouchBegunOnAChildStartsNoGesture) {
  // Ends over the bare area, yet nothing is reported: where the press began decides.
  Input::Get().Drag({Screen(200, 200), Screen(0, 0)});
  Frames(4);
  EXPECT_TRUE(began.empty());
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TouchTest, DragRelayRaisesNoClickAfterADrag) {
  auto* drag = child->gameObject().AddComponent<UIDragHandler>();
  int begins = 0, moves = 0, ends = 0, dragClicks = 0;
  drag->OnDragBegan.Subscribe([&](engine::PointerEventData&) { ++begins; });
  drag->OnDragMoved.Subscribe([&](engine::PointerEventData&) { ++moves; });
  drag->OnDragEnded.Subscribe([&](engine::PointerEventData&) { ++ends; });
  drag->OnClicked.Subscribe([&](engine::PointerEventData&) { ++dragClicks; });
  Input::Get().Tap(Screen(200, 200));
  Frames(3);
  EXPECT_EQ(dragClicks, 1);
  // The release at 240 is still over the child, which spans 150 to 250, so position alone would
  // allow a click; the drag suppresses it. The two points after the press account for the two
  // moves.
  Input::Get().Drag({Screen(200, 200), Screen(230, 200), Screen(240, 200)});
  Frames(5);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(dragClicks, 1);
}

TEST_F(TouchTest, ViewEventHandlerSendsPointerEventsWithItsObject) {
  child->gameObject().AddComponent<VViewEventHandler>();
  std::vector<GameEvents::PointerInputEvent::EventType> seen;
  auto listener = VEventManager::Instance()->Listen<GameEvents::PointerInputEvent>(
      [&](GameEvents::PointerInputEvent& e) {
        EXPECT_EQ(e.trigger.Get(), &child->gameObject());
        seen.push_back(e.eventType);
      });
  Input::Get().Tap(Screen(200, 200));
  Frames(3);
  using T = GameEvents::PointerInputEvent::EventType;
  EXPECT_EQ(seen, (std::vector<T>{T::PointerDown, T::PointerUp, T::PointerClick}));
  // The manager is a singleton and the lambda refers to locals of this test, so the listener must
  // be removed before they go out of scope.
  VEventManager::Instance()->RemoveListener(listener);
}

class FocusTest : public UiTest {
 protected:
  // Adds a button that registers itself with the group on activation. Buttons are 100 wide and the
  // tests place them at least 200 apart, so a tap at one centre cannot hit its neighbour.
  ButtonState* AddMember(const std::string& name, ControlGroup* group, float x) {
    engine::Image& image = ImageNode(name, nullptr, {x, 0}, {100, 100});
    image.gameObject().AddComponent<engine::Button>();
    image.gameObject().SetActive(false);  // fields first, then creation
    auto* state = image.gameObject().AddComponent<ButtonState>();
    state->_belongGroup = group;
    state->_activeState.sprite = active;
    state->_deactiveState.sprite = inactive;
    image.gameObject().SetActive(true);
    return state;
  }
  std::shared_ptr<engine::Sprite> active = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> inactive = std::make_shared<engine::Sprite>();
};

TEST_F(FocusTest, GroupOfThreeKeepsOneFocused) {
  auto* group = Node("Group", nullptr, {0, 0}, {10, 10}).gameObject().AddComponent<ControlGroup>();
  ButtonState* a = AddMember("A", group, -200);
  ButtonState* b = AddMember("B", group, 0);
  ButtonState* c = AddMember("C", group, 200);
  // No AddNode() call was needed to reach three; a repeated or null member is refused with false.
  EXPECT_EQ(group->Groups().size(), 3u);
  EXPECT_FALSE(group->AddNode(a));
  EXPECT_FALSE(group->AddNode(nullptr));

  Input::Get().Tap(Screen(0, 0));
  Frames(3);
  EXPECT_TRUE(b->Focus());
  EXPECT_FALSE(a->Focus());
  EXPECT_FALSE(c->Focus());
  EXPECT_EQ(b->GetComponent<engine::Image>()->GetSprite(), active);
  EXPECT_EQ(a->GetComponent<engine::Image>()->GetSprite(), inactive);

  // The others take the opposite of the changed member, so clearing one of three leaves two
  // focused. A single focused member is what giving focus leads to, not taking it away.
  b->SetFocus(false);  // by code: the other two take the opposite
  EXPECT_TRUE(a->Focus());
  EXPECT_TRUE(c->Focus());
}

TEST_F(FocusTest, EnabledStateFollowsTheStateItIsAttachedTo) {
  auto* group = Node("Group", nullptr, {0, 0}, {10, 10}).gameObject().AddComponent<ControlGroup>();
  ButtonState* a = AddMember("A", group, -200);
  AddMember("B", group, 200);
  auto* follower = Node("Follower", nullptr, {0, 300}, {10, 10}).gameObject().AddComponent<EnabledState>();
  engine::Image& shown = ImageNode("Shown", nullptr, {0, 0}, {1, 1});
  engine::Image& hidden = ImageNode("Hidden", nullptr, {0, 0}, {1, 1});
  follower->_targets.push_back(&shown);
  follower->_antiTargets.push_back(&hidden);
  // The follower is put in no group; it hears of focus through this list, and its two target lists
  // take opposite enabled states.
  a->_attachments.push_back(follower);
  a->SetFocus(true);
  EXPECT_TRUE(shown.Enabled());
  EXPECT_FALSE(hidden.Enabled());
  a->SetFocus(false);
  EXPECT_FALSE(shown.Enabled());
  EXPECT_TRUE(hidden.Enabled());
  EXPECT_FALSE(follower->Focus());  // attachments keep their own flag
}

TEST_F(FocusTest, StyleByNameAndUnknownStyle) {
  engine::Image& image = ImageNode("Day", nullptr, {0, 0}, {100, 100});
  auto* button = image.gameObject().AddComponent<engine::Button>();
  engine::Image& label = ImageNode("Label", image.GetRectTransform(), {0, 0}, {10, 10});
  auto* outline = label.gameObject().AddComponent<engine::Outline>();
  auto* shadow = label.gameObject().AddComponent<engine::Shadow>();
  auto* styles = image.gameObject().AddComponent<Controlstyle>();
  auto sprite = std::make_shared<engine::Sprite>();
  // The differing distances (2, -2) and (3, -3) show that the outline and the shadow on one object
  // each get their own values.
  styles->Configs.push_back({"passed", sprite, {1, 0, 0, 1}, {2, -2}, {0, 0, 1, 1}, {3, -3}});
  // Comes before the known style, so the missing sprite and the untouched distance show that an
  // unknown name changed neither.
  styles->Apply(*button, "unknown");
  EXPECT_EQ(image.GetSprite(), nullptr);
  EXPECT_EQ(outline->EffectDistance(), (Vector2{1, -1}));
  styles->Apply(*button, "passed");
  EXPECT_EQ(image.GetSprite(), sprite);
  EXPECT_EQ(outline->EffectColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(outline->EffectDistance(), (Vector2{2, -2}));
  EXPECT_EQ(shadow->EffectDistance(), (Vector2{3, -3}));
}

TEST_F(FocusTest, ExToggleShowsItsOffSpriteWhileOff) {
  engine::Image& image = ImageNode("Switch", nullptr, {0, 0}, {100, 100});
  auto on = std::make_shared<engine::Sprite>(), off = std::make_shared<engine::Sprite>();
  // The image's own sprite is the on look; the toggle is given the off one and shows it from
  // activation, since it starts off.
  image.SetSprite(on);
  image.gameObject().SetActive(false);
  auto* toggle = image.gameObject().AddComponent<ExToggle>();
  toggle->SetTargetGraphic(&image);
  toggle->SetTransition(engine::Selectable::Transition::SpriteSwap);
  toggle->_spriteOff = off;
  image.gameObject().SetActive(true);
  EXPECT_EQ(image.ActiveSprite(), off);
  Input::Get().Tap(Screen(0, 0));
  Frames(3);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(image.ActiveSprite(), on);  // no pressed or highlighted swap in sprite-swap mode
  toggle->SetIsOn(false);
  EXPECT_EQ(image.ActiveSprite(), off);
}

TEST_F(FocusTest, ClickEmitFiresOncePerIntervalWhileHeld) {
  auto* emit = Node("Emit", nullptr, {0, 0}, {10, 10}).gameObject().AddComponent<ClickEmit>();
  std::vector<int64_t> frames;
  emit->OnTouch.Subscribe([&] { frames.push_back(engine::Time::FrameCount()); });
  // Lets the repeat interval run out beforehand, so the press can fire in its first frame.
  Eng().StepSeconds(1);
  Input::Get().QueuePointerDown(Screen(0, 0));
  Frames(1);
  ASSERT_EQ(frames.size(), 1u);  // more than 0.1 s after the start: fires at once
  Frames(19);  // 1/64 s frames: 0.1 s is passed after 7 frames
  Input::Get().QueuePointerUp(Screen(0, 0));
  Frames(20);
  ASSERT_GE(frames.size(), 3u);
  // Six frames are 0.094 seconds, short of 0.1, and seven are 0.109. Held for 20 frames, it fires
  // on the 1st, 8th and 15th; the next would be the 22nd, after the release.
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 7);
  EXPECT_EQ(frames.size(), 3u);
}

}  // namespace
