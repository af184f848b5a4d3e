/*
 * Components that adjust engine layout at set moments. The scroll view and the layout freeze use
 * routines that outlast the start call, while the size copy happens once, at start. The extended
 * groups share one child filter and wrap the engine's own layout pass, doing their extra work
 * before or after it. The slider part ties its handle's visibility to the value through a change
 * listener.
 */
#include "ui/widgets/layout_widgets.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"

void VScrollViewDefault::OnCreated() {
  if (auto* scroll = GetComponent<engine::ScrollRect>()) scroll->StopMovement();
}

void VScrollViewDefault::Apply() {
  if (auto* scroll = GetComponent<engine::ScrollRect>()) {
    // Stops leftover movement first, so that it does not carry the content away from the position
    // set next.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(defaultPos == Pos::TOP ? 1.f : 0.f);
  }
}

void VScrollViewDefault::OnStart() {
  Apply();
  StartRoutine(Hold(this).Named("VScrollViewDefault.Hold"));
}

// Puts the position back on each of the next ten frames, so a change made by something else in
// that time, including a scroll, is undone. The routine is static and holds a reference, which it
// checks after each wait because the component may be destroyed meanwhile.
engine::Routine VScrollViewDefault::Hold(engine::Ref<VScrollViewDefault> self) {
  for (int i = 0; i < 10; ++i) {
    co_await engine::NextFrame{};
    if (!self) co_return;
    self->Apply();
  }
}

std::vector<engine::RectTransform*> ExLayoutChildren(engine::GameObject& group, bool includeDeactive) {
  std::vector<engine::RectTransform*> out;
  for (int i = 0; i < group.ChildCount(); ++i) {
    engine::GameObject* child = group.Child(i);
    auto* rect = dynamic_cast<engine::RectTransform*>(&child->transform());
    if (!rect || !(child->ActiveSelf() || includeDeactive)) continue;
    std::vector<LayoutIgnorer*> ignorers = child->GetComponents<LayoutIgnorer>();
    // A child without ignorers stays in, and one ignorer that reports false is enough to keep it.
    // Since `ignoreLayout` is false for an active object, this drops inactive children only.
    bool ignored = !ignorers.empty();
    for (LayoutIgnorer* ignorer : ignorers) ignored = ignored && ignorer->ignoreLayout();
    if (!ignored) out.push_back(rect);
  }
  return out;
}

std::vector<engine::RectTransform*> ExHorizontalLayoutGroup::RectChildren() {
  return ExLayoutChildren(gameObject(), includeDeactive);
}

void ExHorizontalLayoutGroup::SetLayout(const std::vector<engine::RectTransform*>& children, engine::Rect area) {
  struct Vertical {
    float y;
    float height;
  };
  // The base layout overwrites y and height, so they are saved first, in the order of `children`,
  // and put back by index afterwards. The x position and width remain as the base set them.
  std::vector<Vertical> kept;
  if (!calcYAxis)
    for (engine::RectTransform* c : children) kept.push_back({c->LocalPosition().y, c->Size().y});
  engine::HorizontalLayoutGroup::SetLayout(children, area);
  if (calcYAxis) return;
  for (size_t i = 0; i < children.size(); ++i) {
    engine::RectTransform* c = children[i];
    c->SetSizeDelta({c->SizeDelta().x, kept[i].height});  // anchors are a point now: size delta is the size
    engine::Vector3 p = c->LocalPosition();
    c->SetLocalPosition({p.x, kept[i].y, p.z});
  }
}

std::vector<engine::RectTransform*> ExVerticalLayoutGroup::RectChildren() {
  return ExLayoutChildren(gameObject(), includeDeactive);
}

void ExVerticalLayoutGroup::CalculateLayoutInputVertical() {
  if (!calcAlongAxis) return;
  float tallest = 0;
  // Uses the same filtered children as the layout. Heights of 40 and 60 with padding 10 above and
  // below give 80.
  for (engine::RectTransform* child : RectChildren()) tallest = std::max(tallest, PreferredSize(*child).y);
  preferredHeight = tallest + padding_.top + padding_.bottom;
}

void ExVerticalLayoutGroup::SetLayout(const std::vector<engine::RectTransform*>& children, engine::Rect area) {
  // Runs on each layout pass, so the preferred height is refreshed before the children are
  // arranged.
  CalculateLayoutInputVertical();
  engine::VerticalLayoutGroup::SetLayout(children, area);
}

void DisableLayoutGroup::OnStart() { StartRoutine(DisableNextFrame(this).Named("DisableLayoutGroup")); }

engine::Routine DisableLayoutGroup::DisableNextFrame(engine::Ref<DisableLayoutGroup> self) {
  // The group stays enabled for the rest of the starting frame, leaving it time to arrange its
  // children before it is switched off.
  co_await engine::NextFrame{};
  if (!self) co_return;
  if (auto* group = self->GetComponent<engine::LayoutGroup>()) group->SetEnabled(false);
}

void VSyncRectTranSize::OnStart() {
  auto* own = dynamic_cast<engine::RectTransform*>(&transform());
  engine::RectTransform* other = target.Get();
  if (!own || !other) return;
  // Size deltas are copied, not resulting sizes; the two rects end up equally large only if their
  // anchors span alike. With 100 by 50 here and 300 by 80 on the target, Width gives 300 by 50 and
  // Height gives 100 by 80.
  engine::Vector2 mine = own->SizeDelta(), theirs = other->SizeDelta();
  switch (type) {
    case Type::Width: own->SetSizeDelta({theirs.x, mine.y}); break;
    case Type::Height: own->SetSizeDelta({mine.x, theirs.y}); break;
    case Type::Both: own->SetSizeDelta(theirs); break;
  }
}

void SliderAutoHideSideHandle::OnStart() {
  silder = GetComponent<engine::Slider>();
  if (engine::Slider* slider = silder.Get()) {
    slider->AddValueChangedListener([this](float v) { ShowHandle(v); });
    // The listener hears later changes only, so the starting value is applied by hand.
    ShowHandle(slider->Value());
  }
}

void SliderAutoHideSideHandle::ShowHandle(float value) {
  // The handle hides from the critical point on: at 0.9, a value of 0.89 shows it and 0.9 hides
  // it.
  if (engine::Slider* slider = silder.Get())
    if (engine::RectTransform* handle = slider->HandleRect()) handle->gameObject().SetActive(value < criticalPpoint);
}

void SliderAutoHideSideHandle::Refresh() {
  engine::Slider* slider = silder.Get();
  if (!slider) return;
  float v = slider->Value();
  // Goes to the mirrored value and back, so the slider ends where it began: 0.3, 0.7, 0.3.
  slider->SetValue(1 - v);
  slider->SetValue(v);
}
