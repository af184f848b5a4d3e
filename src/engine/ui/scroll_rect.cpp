/*
 * Moves a content rectangle under a viewport by dragging, inertia and a spring at the edges.
 * OnBeginDrag records where pointer and content started, OnDrag positions the content from those
 * two points, and OnLateUpdate samples the speed during a drag and spends it after release.
 * CalculateOffset is the edge test they share: given a proposed move, it returns the correction
 * that would bring the content back to the view's edges. Positions are compared in the viewport's
 * local space, and moves are reported through NotifyIfMoved.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Content pulled past its edge moves less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = std::fabs(overStretching) * 0.55f / viewSize + 1;
  // Approaches the view's size without reaching it: in a 1000 unit view a pull of 1000 yields
  // about 355. The sign follows the pull.
  return (1 - 1 / s) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target` (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True once the step has reached or passed the target; the value then rests on it and the
  // velocity becomes zero, so the spring does not swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / std::max(dt, 1e-6f);
  }
  return out;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) { content_ = content; }
void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* view = Viewport();
  return view ? view->GetRect() : Rect{};
}

// Goes through world corners into the viewport's space, so scale or rotation between the two is
// accounted for. The result is the box around the content, or empty if either rectangle is absent.
Rect ScrollRect::ContentBounds() const {
  RectTransform* content = content_.Get();
  RectTransform* view = Viewport();
  if (!content || !view) return {};
  Vector3 corners[4];
  content->GetWorldCorners(corners);
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector3& c : corners) {
    Vector2 p = view->InverseTransformPoint(c).XY();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Rect content = ContentBounds(), view = ViewBounds();
  bool enabled[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    float lo = Axis(content.Min(), axis) + Axis(delta, axis), hi = Axis(content.Max(), axis) + Axis(delta, axis);
    float vlo = Axis(view.Min(), axis), vhi = Axis(view.Max(), axis);
    float size = hi - lo, viewSize = vhi - vlo;
    // Tested before the edges, because content smaller than the view leaves a gap on one side
    // wherever it sits and has to be given a fixed resting place.
    if (size <= viewSize) {
      // Content smaller than the view rests at its start: the left edge, or the top edge.
      AxisRef(offset, axis) = axis == 0 ? vlo - lo : vhi - hi;
    } else if (lo > vlo) {
      // With a view from 0 to 300 and content from -20 to 480, a move of 50 puts the low edge at
      // 30, so the correction is -30.
      AxisRef(offset, axis) = vlo - lo;
    } else if (hi < vhi) {
      AxisRef(offset, axis) = vhi - hi;
    }
  }
  return offset;
}

bool ScrollRect::PointerToViewport(Vector2 screen, Vector2& local) const {
  RectTransform* view = Viewport();
  Canvas* canvas = Canvas::Of(gameObject());
  return view && canvas && canvas->ScreenPointToLocalPointInRectangle(*view, screen, local);
}

// A locked axis keeps its present value, so callers may compute both axes without checking which
// are enabled.
void ScrollRect::SetContentPosition(Vector2 anchored) {
  RectTransform* content = content_.Get();
  if (!content) return;
  Vector2 now = content->AnchoredPosition();
  if (!horizontal_) anchored.x = now.x;
  if (!vertical_) anchored.y = now.y;
  content->SetAnchoredPosition(anchored);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != 0 || !IsActiveAndEnabled() || !content_) return;
  // From the press point, so the content stays under the finger across the drag threshold.
  if (!PointerToViewport(data.pressPosition, pointerStart_)) return;
  contentStart_ = content_->AnchoredPosition();
  // Ends any glide left from an earlier release, so it does not mix into the speed of this drag.
  velocity_ = {};
  // Set only once both start points are known, since OnDrag relies on them.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content_) return;
  Vector2 local;
  if (!PointerToViewport(data.position, local)) return;
  // Viewport units to content-parent units (they differ when scaled).
  Vector2 pointerDelta = local - pointerStart_;
  // Worked out from the start of the drag each time, so the edge damping of one event does not
  // build on that of the last.
  Vector2 position = contentStart_ + pointerDelta;
  // CalculateOffset measures the content where it is now, so it is given the distance from there
  // and not the whole drag.
  Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
  if (movementType_ != MovementType::Unrestricted) position += offset;
  // The position now sits on the edge; part of the pull is given back. A pull 500 past the edge of
  // a 1000 unit view leaves the content about 216 beyond it.
  if (movementType_ == MovementType::Elastic) {
    Rect view = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
  NotifyIfMoved();
}

// The velocity is left as sampled, and OnLateUpdate carries it on as inertia.
void ScrollRect::OnEndDrag(PointerEventData& data) { dragging_ = false; }

void ScrollRect::OnLateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  // Unscaled time keeps the scrolling independent of the game's time scale.
  float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = AxisRef(velocity_, axis);
      // Outside the edges the spring takes over from inertia. It works on the same velocity, so a
      // fling runs into the spring without a jump in speed.
      if (movementType_ == MovementType::Elastic && Axis(offset, axis) != 0) {
        float p = Axis(position, axis);
        AxisRef(position, axis) = SmoothDamp(p, p + Axis(offset, axis), v, elasticity_, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia_) {
        // The rate is the fraction of speed kept per second, whatever the frame rate: at 0.25,
        // half a second turns 1000 into 500.
        v *= std::pow(decelerationRate_, dt);
        // Exponential decay would creep on for a long time, so speeds below one unit per second
        // are cut to zero.
        if (std::fabs(v) < 1) v = 0;
        AxisRef(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    // The glide may have overshot within this frame, so the edge test is applied to the proposed
    // position before it is set.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0 && hasPrevPosition_) {
    Vector2 speed = (content->AnchoredPosition() - prevPosition_) / dt;
    // Blends towards the newest speed so that one uneven frame does not decide the fling. A 0.02
    // second frame has a weight of 0.2, and frames of 0.1 seconds or more replace the old value.
    velocity_ = Vector2::Lerp(velocity_, speed, std::min(dt * 10, 1.f));
  }
  // Recorded whether or not a drag is on, so the first sample of a drag is measured from the
  // previous frame and not from an old position.
  prevPosition_ = content->AnchoredPosition();
  hasPrevPosition_ = true;
  NotifyIfMoved();
}

float ScrollRect::Normalized(int axis) const {
  Rect content = ContentBounds(), view = ViewBounds();
  float size = Axis(content.Size(), axis), viewSize = Axis(view.Size(), axis);
  float lo = Axis(content.Min(), axis), vlo = Axis(view.Min(), axis);
  // Content that fits has no scroll range to divide by, so the answer is one end or the other.
  if (size <= viewSize) return vlo > lo ? 1.f : 0.f;
  // Zero shows the left or bottom end, one the right or top. A view from 0 to 300 over content
  // from -50 to 450 gives 50 / 200 = 0.25.
  return (vlo - lo) / (size - viewSize);
}

void ScrollRect::SetNormalized(int axis, float v) {
  RectTransform* content = content_.Get();
  if (!content) return;
  Rect bounds = ContentBounds(), view = ViewBounds();
  float size = Axis(bounds.Size(), axis), viewSize = Axis(view.Size(), axis);
  // The inverse of Normalized: 0.25 with a 300 unit view starting at 0 and 500 units of content
  // puts the low edge at -50. The value is not clamped.
  float wantLo = Axis(view.Min(), axis) - v * (size - viewSize);
  Vector2 position = content->AnchoredPosition();
  // Viewport-space distance equals content-parent distance for the usual unscaled content.
  AxisRef(position, axis) += wantLo - Axis(bounds.Min(), axis);
  // Bypasses SetContentPosition, so code can also scroll an axis on which dragging is disabled.
  content->SetAnchoredPosition(position);
  NotifyIfMoved();
}

float ScrollRect::HorizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
float ScrollRect::VerticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

void ScrollRect::NotifyIfMoved() {
  RectTransform* content = content_.Get();
  if (!content || content->AnchoredPosition() == lastNotified_) return;
  // Stored before the listeners run, so one that calls back in without moving the content causes
  // no second event. It is stored without listeners as well, so one added later is not told of
  // earlier moves.
  lastNotified_ = content->AnchoredPosition();
  if (onValueChanged_.Count() == 0) return;
  onValueChanged_.Invoke(*this, Vector2{HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

// Covers the settings only; drag state, velocity and the last reported position are runtime state
// and are not visited.
void ScrollRect::VisitFields(Fields& fields) {
  fields.Value("content", content_);
  fields.Value("viewport", viewport_);
  fields.Value("horizontal", horizontal_);
  fields.Value("vertical", vertical_);
  fields.Value("movementType", movementType_);
  fields.Value("elasticity", elasticity_);
  fields.Value("inertia", inertia_);
  fields.Value("decelerationRate", decelerationRate_);
}

}  // namespace engine
