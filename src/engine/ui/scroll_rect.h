// ScrollRect: a viewport showing part of a larger content rect, moved by dragging. Clamped views stop
// at the content's edges; elastic ones let it be pulled past and spring back; released content keeps
// its speed and slows down (inertia). Buttons inside keep working for taps: a drag takes the press away.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // Parts
  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  // The visible area; the scroll view's own rect when unset.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);

  // Behaviour
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType t) { movementType_ = t; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Fraction of the speed kept after one second of coasting.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }

  // Position: 0 is the left/bottom end of the content, 1 the right/top end.
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  Vector2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // Normalised position, whenever the content moves.
  int AddValueChangedListener(std::function<void(Vector2)> listener) { return onValueChanged_.Add(std::move(listener)); }
  void RemoveValueChangedListener(int id) { onValueChanged_.Remove(id); }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnLateUpdate() override;
  void VisitFields(Fields& fields) override;

 private:
  // Content and view rectangles in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // How far the content must move to be back inside the bounds (zero when it is).
  Vector2 CalculateOffset(Vector2 delta) const;
  bool PointerToViewport(Vector2 screen, Vector2& local) const;
  void SetContentPosition(Vector2 anchored);
  void SetNormalized(int axis, float v);
  float Normalized(int axis) const;
  void NotifyIfMoved();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 velocity_;
  Vector2 prevPosition_;
  bool hasPrevPosition_ = false;
  Vector2 lastNotified_;
  ListenerList<Vector2> onValueChanged_;
};

}  // namespace engine
