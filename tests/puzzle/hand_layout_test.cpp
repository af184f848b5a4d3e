/*
 * Checks how PuzzleGameHandLayout rearranges a UI element when the playing hand changes between
 * right and left. Each test builds bare rects, attaches a layout with one switching rule, then
 * drives it either directly through SwitchHandSettingByType or through the stored hand preference.
 * A layout remembers its current hand and starts on the right, so the order of the switches
 * matters: a switch to the hand it already holds leaves the rect alone.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "gamedata/tables/prefs_define.h"
#include "puzzle/screen/puzzle_game_hand_layout.h"
#include "support/engine_fixture.h"

namespace {

using Switch = PuzzleGameHandLayout::ESwitchType;

class HandLayoutTest : public testing_support::EngineTest {
 protected:
  engine::RectTransform& Ui(const char* name, engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create(name);
    auto& rect = go->ReplaceTransform<engine::RectTransform>();
    if (parent) go->SetParent(parent, false);
    return rect;
  }
  // Sets the rule straight after adding the component, before a frame has run. Tests that need
  // more fields, such as the roots or the preference flag, fill them on the returned layout before
  // the first switch or frame.
  PuzzleGameHandLayout& Layout(engine::RectTransform& rect, Switch type) {
    auto* l = rect.gameObject().AddComponent<PuzzleGameHandLayout>();
    l->_switchType = type;
    return *l;
  }
};

// Runs the three mirroring rules side by side through right, left, left, right. The mirrors are
// relative to the present values, so applying one twice would undo it: x goes 120 to -120, and a
// second pass for the same hand would bring back 120.
TEST_F(HandLayoutTest, MirrorsToTheLeftAndBack) {
  engine::RectTransform& x = Ui("x");
  x.SetAnchoredPosition({120, 40});
  engine::RectTransform& anchor = Ui("anchor");
  anchor.SetAnchorMin({0.2f, 0});
  anchor.SetAnchorMax({0.3f, 1});
  anchor.SetAnchoredPosition({15, 5});
  anchor.SetPivot({0, 0.5f});
  engine::RectTransform& turn = Ui("turn");
  engine::RectTransform& text = Ui("text", &turn.gameObject());
  text.gameObject().AddComponent<PuzzleGameNodeReversor>();
  PuzzleGameHandLayout* layouts[] = {&Layout(x, Switch::AntiXAxis), &Layout(anchor, Switch::AnitXAxisAnchor),
                                     &Layout(turn, Switch::AntiYAxis)};

  for (auto* l : layouts) l->SwitchHandSettingByType(EHand::Right);  // already right: untouched
  EXPECT_EQ(x.AnchoredPosition(), (engine::Vector2{120, 40}));

  for (auto* l : layouts) l->SwitchHandSettingByType(EHand::Left);
  EXPECT_EQ(x.AnchoredPosition(), (engine::Vector2{-120, 40}));
  // Each anchor edge is mirrored on its own as 1 - x, so min 0.2 becomes 0.8 and max 0.3 becomes
  // 0.7. The anchored x changes sign as well, while y and the pivot stay.
  EXPECT_NEAR(anchor.AnchorMin().x, 0.8f, 1e-6);
  EXPECT_NEAR(anchor.AnchorMax().x, 0.7f, 1e-6);
  EXPECT_EQ(anchor.AnchoredPosition(), (engine::Vector2{-15, 5}));
  EXPECT_EQ(anchor.Pivot(), (engine::Vector2{0, 0.5f}));
  EXPECT_EQ(turn.LocalEulerAngles(), (engine::Vector3{0, 180, 0}));
  EXPECT_EQ(text.LocalEulerAngles(), (engine::Vector3{0, 180, 0}));  // turned back under its turned parent

  for (auto* l : layouts) l->SwitchHandSettingByType(EHand::Left);  // no change: no second mirror
  EXPECT_EQ(x.AnchoredPosition(), (engine::Vector2{-120, 40}));

  for (auto* l : layouts) l->SwitchHandSettingByType(EHand::Right);
  EXPECT_EQ(x.AnchoredPosition(), (engine::Vector2{120, 40}));
  EXPECT_NEAR(anchor.AnchorMin().x, 0.2f, 1e-6);
  EXPECT_EQ(turn.LocalEulerAngles(), (engine::Vector3{}));
  EXPECT_EQ(text.LocalEulerAngles(), (engine::Vector3{}));
}

// AbsolutelySetting reads stored values instead of mirroring the present ones, so both hands need
// a setting: the way back to (-50, 60) comes from the right-hand record, not from where the button
// stood at first.
TEST_F(HandLayoutTest, StoredPlacementsMoveBetweenTheRoots) {
  engine::RectTransform& left = Ui("left");
  engine::RectTransform& right = Ui("right");
  engine::RectTransform& button = Ui("button", &right.gameObject());
  PuzzleGameHandLayout& l = Layout(button, Switch::AbsolutelySetting);
  l._leftRoot = &left;
  l._rightRoot = &right;
  l.GetSetting(EHand::Right).Position = {-50, 60};
  l.GetSetting(EHand::Left).Position = {50, 60};
  // The stored anchor has three components; only x and y reach the rect, which is why the check
  // below compares a two-component vector.
  l.GetSetting(EHand::Left).AnchorMax = {1, 1, 0};

  l.SwitchHandSettingByType(EHand::Left);
  EXPECT_EQ(button.Parent(), &left);
  EXPECT_EQ(button.AnchoredPosition(), (engine::Vector2{50, 60}));
  EXPECT_EQ(button.AnchorMax(), (engine::Vector2{1, 1}));
  l.SwitchHandSettingByType(EHand::Right);
  EXPECT_EQ(button.Parent(), &right);
  EXPECT_EQ(button.AnchoredPosition(), (engine::Vector2{-50, 60}));
}

// A switch that arrives while the component is disabled is dropped without recording the hand. Had
// Left been recorded then, the same call after enabling would count as no change and x would stay
// at 10 instead of becoming -10.
TEST_F(HandLayoutTest, ADisabledElementKeepsItsHandUntilTheNextChange) {
  engine::RectTransform& x = Ui("x");
  x.SetAnchoredPosition({10, 0});
  PuzzleGameHandLayout& l = Layout(x, Switch::AntiXAxis);
  l.SetEnabled(false);
  l.SwitchHandSettingByType(EHand::Left);
  EXPECT_EQ(l.CurrentHand(), EHand::Right);
  EXPECT_EQ(x.AnchoredPosition(), (engine::Vector2{10, 0}));
  l.SetEnabled(true);
  l.SwitchHandSettingByType(EHand::Left);
  EXPECT_EQ(x.AnchoredPosition(), (engine::Vector2{-10, 0}));
  // Count is no hand, so it leaves the current one in place.
  l.SwitchHandSettingByType(EHand::Count);
  EXPECT_EQ(l.CurrentHand(), EHand::Left);
}

// 7 matches no rule. The hand stays Right along with the untouched rect, so the recorded hand
// never claims a switch that was not carried out.
TEST_F(HandLayoutTest, AnUnknownRuleChangesNothing) {
  engine::RectTransform& x = Ui("x");
  PuzzleGameHandLayout& l = Layout(x, static_cast<Switch>(7));
  l.SwitchHandSettingByType(EHand::Left);
  EXPECT_EQ(l.CurrentHand(), EHand::Right);
  EXPECT_TRUE(log_.Contains("unknown type:7"));
}

TEST_F(HandLayoutTest, ASelfFollowingElementTurnsWithThePreferenceUntilItIsDestroyed) {
  PrefsDefine::HandType.SetValue(1);
  engine::RectTransform& picture = Ui("picture");
  PuzzleGameHandLayout& l = Layout(picture, Switch::AntiYAxis);
  // Must be set before the first frame, because the component takes up the preference when it
  // starts. Here 1 stands for the left hand and 0 for the right.
  l._listernHandType = true;
  engine::RectTransform& fixed = Ui("fixed");
  Layout(fixed, Switch::AntiYAxis);  // not self-following: only its screen switches it
  Frames(1);
  EXPECT_EQ(picture.LocalEulerAngles(), (engine::Vector3{0, 180, 0})) << "the preference at its start";
  // No frame runs between setting the preference and the check: the change reaches the layout
  // within SetValue itself.
  PrefsDefine::HandType.SetValue(0);
  EXPECT_EQ(picture.LocalEulerAngles(), (engine::Vector3{}));
  PrefsDefine::HandType.SetValue(1);
  EXPECT_EQ(picture.LocalEulerAngles(), (engine::Vector3{0, 180, 0}));
  EXPECT_EQ(fixed.LocalEulerAngles(), (engine::Vector3{}));
  // The frame lets the destruction finish. The last SetValue has no expectation after it; it would
  // reach a dead component if the layout's subscription outlived it.
  engine::Destroy(&picture.gameObject());
  Frames(1);
  PrefsDefine::HandType.SetValue(0);  // nothing left to call
}

}  // namespace
