/*
 * Moves an element between its right-hand and left-handed placement. SwitchHandSettingByType runs
 * the element's one rule, copies the resulting local rotation to the marked children and records
 * the hand. Three of the four rules work from the present state (the parent, the position or the
 * anchors), so the recorded hand is what keeps a repeated call from undoing the switch. Elements
 * with _listernHandType set also turn by a second path: OnStart applies the stored preference and
 * subscribes to its changes, without touching _currentHand.
 */
#include "puzzle/screen/puzzle_game_hand_layout.h"

#include <cmath>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "gamedata/tables/prefs_define.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr Vector3 kHalfTurn{0, 180, 0};
}

engine::RectTransform* PuzzleGameHandLayout::Rect() const {
  return dynamic_cast<engine::RectTransform*>(&transform());
}

void PuzzleGameHandLayout::SwitchHandSettingByType(EHand hand) {
  // Count is no hand, and a repeat must stop here: under AntiXAxis an x of 120 becomes -120, and a
  // second run would bring back 120.
  if (!Enabled() || hand == EHand::Count || hand == _currentHand) return;
  switch (_switchType) {
    case ESwitchType::AbsolutelySetting: AbsolutelySetting(hand); break;
    case ESwitchType::AntiXAxis: AntiXAxis(hand); break;
    case ESwitchType::AntiYAxis: AntiYAxis(hand); break;
    case ESwitchType::AnitXAxisAnchor: AnitXAxisAnchor(hand); break;
    default:
      engine::Log::Error("unknown type:" + std::to_string(static_cast<int>(_switchType)));
      return;
  }
  // Read after the rule has run, so the children get the new turn: 180 on the element and 180 on a
  // child add up to a full turn, and the child reads normally.
  const Vector3 rotation = transform().LocalEulerAngles();
  for (PuzzleGameNodeReversor* r : gameObject().GetComponentsInChildren<PuzzleGameNodeReversor>(true))
    if (&r->gameObject() != &gameObject()) r->transform().SetLocalEulerAngles(rotation);
  _currentHand = hand;
}

engine::RectTransform* PuzzleGameHandLayout::GetNextParent() const {
  engine::Transform* parent = transform().Parent();
  // An element under neither root goes to the left one.
  return parent && parent == _leftRoot.Get() ? _rightRoot.Get() : _leftRoot.Get();
}

void PuzzleGameHandLayout::AbsolutelySetting(EHand hand) {
  engine::RectTransform* rect = Rect();
  // The move comes before the stored values, which are thus written under the new parent. An unset
  // root skips only the move.
  if (engine::RectTransform* next = GetNextParent()) gameObject().SetParent(&next->gameObject(), true);
  if (!rect) return;
  const HandSetting& s = GetSetting(hand);
  rect->SetOffsetMin(s.OffsetMin);
  rect->SetOffsetMax(s.OffsetMax);
  rect->SetAnchorMin(s.AnchorMin);
  rect->SetAnchorMax(s.AnchorMax.XY());
  rect->SetPivot(s.Pivot.XY());
  rect->SetLocalEulerAngles(s.Rotation);
  rect->SetAnchoredPosition(s.Position);
}

void PuzzleGameHandLayout::AntiXAxis(EHand) {
  if (engine::RectTransform* rect = Rect()) {
    const Vector2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({-p.x, p.y});
  }
}

void PuzzleGameHandLayout::AntiYAxis(EHand hand) {
  transform().SetLocalEulerAngles(hand == EHand::Right ? Vector3{} : kHalfTurn);
}

void PuzzleGameHandLayout::AnitXAxisAnchor(EHand) {
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  const Vector2 lo = rect->AnchorMin(), hi = rect->AnchorMax(), p = rect->AnchoredPosition();
  // Mirrors about the parent's middle: an anchor x of 0.25 becomes |0.25 - 1| = 0.75, and 1
  // becomes 0.
  rect->SetAnchorMin({std::fabs(lo.x - 1), lo.y});
  rect->SetAnchorMax({std::fabs(hi.x - 1), hi.y});
  rect->SetAnchoredPosition({-p.x, p.y});
}

void PuzzleGameHandLayout::OnValueChanged(int handPreference) {
  // Self-following elements stand under unturned parents, so the local turn is the world turn.
  transform().SetLocalEulerAngles(handPreference != 0 ? kHalfTurn : Vector3{});
}

void PuzzleGameHandLayout::OnStart() {
  if (!_listernHandType) return;
  OnValueChanged(PrefsDefine::HandType.Value());
  // The callback holds a reference it can test, not a bare this, and does nothing once the element
  // is gone.
  engine::Ref<PuzzleGameHandLayout> self(this);
  handListener_ = PrefsDefine::HandType.SubscribeValueChanged([self](int hand) {
    if (PuzzleGameHandLayout* l = self.Get()) l->OnValueChanged(hand);
  });
}

void PuzzleGameHandLayout::OnDestroyed() {
  // The preference outlives every scene, so its notice must not keep calling a destroyed element.
  if (handListener_) PrefsDefine::HandType.UnsubscribeValueChanged(handListener_);
  // Zero means no subscription, so a further call has nothing to release.
  handListener_ = 0;
}

void PuzzleGameHandLayout::HandSetting::VisitFields(engine::Fields& f) {
  f.Value("Position", Position);
  f.Value("OffsetMin", OffsetMin);
  f.Value("OffsetMax", OffsetMax);
  f.Value("AnchorMin", AnchorMin);
  f.Value("AnchorMax", AnchorMax);
  f.Value("Pivot", Pivot);
  f.Value("Rotation", Rotation);
}

void PuzzleGameHandLayout::VisitFields(engine::Fields& f) {
  f.Value("_switchType", _switchType);
  std::vector<HandSetting> settings(_settings.begin(), _settings.end());
  f.Value("_settings", settings);
  // The list may come back with another length: a single entry leaves the second setting as it
  // was, and entries past the second are ignored.
  for (size_t i = 0; i < _settings.size() && i < settings.size(); ++i) _settings[i] = settings[i];
  f.Value("_currentHand", _currentHand);
  f.Value("_leftRoot", _leftRoot);
  f.Value("_rightRoot", _rightRoot);
  f.Value("_listernHandType", _listernHandType);
}
