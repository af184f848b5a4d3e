// Slider: a value between a minimum and a maximum, shown by a fill rect and a handle, set by pressing
// or dragging along it.
#pragma once

#include <functional>

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

// Press state and its display come from Selectable; this class adds dragging, and both a press and
// a drag set the value from the pointer's position.
class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Value
  float Value() const { return value_; }
  void SetValue(float v);
  // Moves the fill and handle as SetValue does, but calls no listeners.
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  // In a range of 10 to 20, 0.25 gives 12.5, or 13 with whole numbers on. Fractions outside 0 to 1
  // stop at the ends, and listeners are told as with SetValue.
  void SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(v)); }
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // Fits the current value into the new range and tells listeners if that changes it: 8 becomes 5
  // in a range of 0 to 5.
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);

  // Parts
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d);
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  RectTransform* HandleRect() const { return handleRect_.Get(); }

  int AddValueChangedListener(std::function<void(float)> listener) { return onValueChanged_.Add(std::move(listener)); }
  void RemoveValueChangedListener(int id) { onValueChanged_.Remove(id); }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void VisitFields(Fields& fields) override;
  void OnEnabled() override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  ListenerList<float> onValueChanged_;
};

}  // namespace engine
