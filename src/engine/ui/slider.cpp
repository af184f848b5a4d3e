/*
 * Keeps a number within a range and mirrors it in the anchors of a fill rect and a handle. Value,
 * range and pointer changes go through Set, which clamps, stores, moves the rects and then tells
 * listeners. Pointer input turns a screen point into a fraction and then a value; UpdateVisuals
 * goes the other way, from value to fraction to anchors.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The ends may come in either order: in a range of 10 to 0, 12 becomes 10. Halves round away from
// zero, so 2.5 becomes 3.
float Slider::Clamped(float v) const {
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float next = Clamped(v);
  bool changed = next != value_;
  value_ = next;
  UpdateVisuals();
  // Comes last, so listeners find the new value stored and the rects placed.
  if (changed && notify) onValueChanged_.Invoke(*this, value_);
}

float Slider::NormalizedValue() const {
  return minValue_ == maxValue_ ? 0.f : math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetRange(float min, float max) {
  minValue_ = min;
  maxValue_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_ = handle;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  int axis = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  auto along = [axis](Vector2 v, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
  };
  // At a fraction of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; across the slider it
  // spans the whole parent.
  if (RectTransform* fill = fillRect_.Get()) {
    fill->SetAnchorMin(along(Vector2{0, 0}, reverse ? 1 - n : 0));
    fill->SetAnchorMax(along(Vector2{1, 1}, reverse ? 1 : n));
  }
  if (RectTransform* handle = handleRect_.Get()) {
    float at = reverse ? 1 - n : n;
    handle->SetAnchorMin(along(Vector2{0, 0}, at));
    handle->SetAnchorMax(along(Vector2{1, 1}, at));
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  Canvas* canvas = Canvas::Of(gameObject());
  if (!rect || !canvas) return;
  // The handle slides inside the fill's parent area when there is one, else the slider's own rect.
  RectTransform* area = rect;
  // The fill's anchors are fractions of its parent, so the pointer is measured on that same scale.
  if (RectTransform* fill = fillRect_.Get())
    if (auto* parent = dynamic_cast<RectTransform*>(fill->Parent())) area = parent;
  Vector2 local;
  canvas->ScreenPointToLocalPointInRectangle(*area, screen, local);
  Rect r = area->GetRect();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  // On an area from -100 to 100, x = 50 gives 0.75, which becomes 0.25 for RightToLeft.
  float t = horizontal ? math::InverseLerp(r.xMin(), r.xMax(), local.x) : math::InverseLerp(r.yMin(), r.yMax(), local.y);
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  // VisitFields stores the fields directly, without going through Set, so the rects are placed
  // here.
  UpdateVisuals();
}

void Slider::VisitFields(Fields& fields) {
  Selectable::VisitFields(fields);
  fields.Value("minValue", minValue_);
  fields.Value("maxValue", maxValue_);
  fields.Value("wholeNumbers", wholeNumbers_);
  fields.Value("value", value_);
  fields.Value("direction", direction_);
  fields.Value("fillRect", fillRect_);
  fields.Value("handleRect", handleRect_);
}

}  // namespace engine
