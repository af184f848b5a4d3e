/*
 * Moves a content transform in answer to drags, requested targets and leftover speed, and holds it
 * against a view box. Drag events place the content directly from the pointer's travel in the
 * world. OnLateUpdate measures speed during a drag; afterwards it eases towards targetPosition or
 * coasts on that speed. CalculateOffset is the bounds test behind dragging, springing back,
 * clamping and immediate scrolls, and it returns zero while either collider is absent.
 */
#include "engine/world/scroll_rect_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/camera.h"
#include "engine/world/box_collider_2d.h"

namespace engine {

// The references are stored first because the two set-up steps read them.
void ScrollRect2D::Init(Transform* content, Camera* camera) {
  EventCamera = camera;
  Content = content;
  InitViewPort();
  InitContent();
}

// Covers references that are already filled at creation. Each step returns early on an empty one,
// so Init can still supply them later.
void ScrollRect2D::OnCreated() {
  InitViewPort();
  InitContent();
}

void ScrollRect2D::InitViewPort() {
  Camera* camera = EventCamera.Get();
  if (!camera) return;
  BoxCollider2D* view = gameObject().GetComponent<BoxCollider2D>();
  if (!view) view = gameObject().AddComponent<BoxCollider2D>();
  ViewPort = view;
  CameraView v = camera->View();
  // The orthographic size is half the visible height: size 5 on a 1600 by 900 screen gives a box
  // about 17.8 by 10. A screen without height counts as square.
  float aspect = v.screenHeight > 0 ? v.screenWidth / v.screenHeight : 1.f;
  view->SetOffset({0, 0});
  view->SetSize({2 * camera->OrthographicSize() * aspect, 2 * camera->OrthographicSize()});
}

void ScrollRect2D::InitContent() {
  Transform* content = Content.Get();
  if (!content) return;
  contentCollider = content->gameObject().GetComponentInChildren<BoxCollider2D>(true);
  if (!contentCollider.Get()) Log::Error("Content need Component:<BoxCollider2D> to controll the Bounds");
}

Vector3 ScrollRect2D::ContentPosition() const { return Content.Get() ? Content.Get()->LocalPosition() : Vector3{}; }

// Content whose edge would come inside the view is sent back to the view's edge. With a view from
// -5 to 5 and content from -10 to 10, a delta.x of 7 puts the left edge at -3, so offset.x is -2.
Vector3 ScrollRect2D::CalculateOffset(Vector3 delta) const {
  Vector3 offset{};
  const BoxCollider2D* viewCollider = ViewPort.Get();
  const BoxCollider2D* contentBox = contentCollider.Get();
  if (MovementType == MovementTypes::Unrestricted || !viewCollider || !contentBox) return offset;
  Rect view = viewCollider->WorldBounds(), content = contentBox->WorldBounds();
  if (Horizontal) {
    float cmin = content.xMin() + delta.x, cmax = content.xMax() + delta.x;
    if (cmin > view.xMin()) offset.x = view.xMin() - cmin;
    else if (cmax < view.xMax()) offset.x = view.xMax() - cmax;
  }
  if (Vertical) {
    float cmin = content.yMin() + delta.y, cmax = content.yMax() + delta.y;
    if (cmax < view.yMax()) offset.y = view.yMax() - cmax;
    else if (cmin > view.yMin()) offset.y = view.yMin() - cmin;
  }
  return offset;
}

// Turns an overshoot into a stretch that grows ever more slowly and never exceeds size: 0.3 over
// with size 0.3 gives about 0.106. The result has the sign of `over`; a zero size would divide by
// zero, so it gives no stretch.
float ScrollRect2D::RubberDelta(float over, float size) {
  if (size == 0) return 0;
  float sign = over > 0 ? 1.f : (over < 0 ? -1.f : 0.f);
  return (1 - 1 / (std::fabs(over) * 0.55f / size + 1)) * size * sign;
}

float ScrollRect2D::SmoothStep(float current, float target, float& speed, float time, float maxSpeed, float dt) {
  time = std::max(0.0001f, time);
  float omega = 2 / time;
  float x = omega * dt;
  // Approximates exp(-x), which keeps the motion much the same at different frame rates. With time
  // 0.5 and dt 0.02, x is 0.08 and e about 0.923.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float limit = maxSpeed * time;
  change = std::clamp(change, -limit, limit);
  float goal = current - change;
  float t = (speed + omega * change) * dt;
  speed = (speed - omega * t) * e;
  float out = goal + (change + t) * e;
  // Reaching or passing the target pins the value to it and clears the speed, so the motion cannot
  // swing back and forth around it.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = 0;
  }
  return out;
}

// Falls back to the main camera, and with no camera at all takes the screen position as it is.
Vector3 ScrollRect2D::PointerWorld(const PointerEventData& data) const {
  Camera* camera = EventCamera.Get();
  if (!camera) camera = Camera::Main();
  if (!camera) return {data.position.x, data.position.y, 0};
  return camera->ScreenToWorldPoint({data.position.x, data.position.y, camera->NearClipPlane()});
}

void ScrollRect2D::OnBeginDrag(const PointerEventData& data) {
  if (!Ready()) return;
  // Taking hold of the content cancels a scroll or spring-back under way. The two start positions
  // saved next are the base for every OnDrag, so rounding does not build up over a long drag.
  targetPosition.reset();
  startDragPosition = PointerWorld(data);
  startPosition = ContentPosition();
  isDragging = true;
}

void ScrollRect2D::OnDrag(const PointerEventData& data) {
  if (!Ready()) return;
  Vector3 p = startPosition + (PointerWorld(data) - startDragPosition);
  Vector3 offset = CalculateOffset(p - ContentPosition());
  // This puts p exactly on the bound, where Clamped stops. Elastic then gives back a little of the
  // overshoot: offset.x -2 with ElasticOffset 0.3 leaves the content about 0.236 past the bound.
  p += offset;
  if (MovementType == MovementTypes::Elastic) {
    if (offset.x != 0) p.x -= RubberDelta(offset.x, ElasticOffset);
    if (offset.y != 0) p.y -= RubberDelta(offset.y, ElasticOffset);
  }
  SetContentPosition(p);
}

void ScrollRect2D::OnEndDrag(const PointerEventData&) {
  if (!Ready()) return;
  isDragging = false;
}

void ScrollRect2D::SetContentPosition(Vector3 p) {
  Transform* content = Content.Get();
  if (!content) return;
  Vector3 current = content->LocalPosition();
  // A locked axis keeps its present value, whatever position the caller asked for.
  if (!Horizontal) p.x = current.x;
  if (!Vertical) p.y = current.y;
  if (!(p == current)) content->SetLocalPosition(p);
  // Listeners are called even when the position did not change.
  if (OnScroll) OnScroll(content->LocalPosition());
}

// The immediate form drops any older target and speed, which would otherwise move the content
// again in the next late update, and corrects the position to the bounds at once. The smooth form
// only stores the target for OnLateUpdate.
void ScrollRect2D::ScrollTo(Vector3 target, bool immediately) {
  if (immediately) {
    targetPosition.reset();
    velocity = {};
    SetContentPosition(target + CalculateOffset(target - ContentPosition()));
    return;
  }
  targetPosition = target;
}

void ScrollRect2D::OnLateUpdate() {
  if (!Ready()) return;
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;  // nothing moves in a frame without time, and speeds would divide by it
  Transform& content = *Content.Get();
  float moveTime = commonMoveTime;
  Vector3 offset = CalculateOffset({});
  if (!isDragging) {
    Vector3 position = content.LocalPosition();
    // Being out of bounds overrides a requested target, and the way back is timed by elasticity
    // instead of commonMoveTime.
    if (MovementType == MovementTypes::Elastic && !(offset == Vector3{})) {
      targetPosition = position + offset;
      moveTime = elasticity;
    }
    Vector3 p = position;
    float* axes[2] = {&p.x, &p.y};
    const float current[2] = {position.x, position.y};
    float* speeds[2] = {&velocity.x, &velocity.y};
    for (int axis = 0; axis < 2; ++axis) {
      if (targetPosition) {
        if (std::fabs(targetPosition->x - position.x) < 0.005f) {
          content.SetLocalPosition(*targetPosition);
          if (OnScroll) OnScroll(content.LocalPosition());
          targetPosition.reset();
          return;
        }
        const float goal = axis == 0 ? targetPosition->x : targetPosition->y;
        *axes[axis] = SmoothStep(current[axis], goal, *speeds[axis], moveTime, INFINITY, dt);
      } else if (Inertia) {
        // decelerationRate is the share of speed left after one second: 0.135 at dt 0.02 keeps
        // about 96 percent per frame. Under 1 unit per second an axis stops, as the decay alone
        // would never reach zero.
        if (velocity.x != 0 || velocity.y != 0) {
          *speeds[axis] *= std::pow(decelerationRate, dt);
          if (std::fabs(*speeds[axis]) < 1) *speeds[axis] = 0;
          *axes[axis] += dt * *speeds[axis];
        } else {
          *speeds[axis] = 0;
        }
      } else {
        *speeds[axis] = 0;
      }
    }
    // Coasting or a target can carry the content past an edge, so the step is corrected before it
    // is written.
    if (MovementType == MovementTypes::Clamped) p += CalculateOffset(p - position);
    SetContentPosition(p);
  }
  if (isDragging && Inertia) {
    Vector3 d = (content.LocalPosition() - prevPosition) / dt;
    // Blending evens out jerky pointer movement: at dt 0.02 the new reading counts for 20 percent,
    // and from 0.1 seconds up it replaces the old speed.
    velocity = Vector2::Lerp(velocity, {d.x, d.y}, math::Clamp01(dt * 10));
  }
  prevPosition = content.LocalPosition();
}

Vector2 ScrollRect2D::NormalizedPosition() const {
  const BoxCollider2D* viewCollider = ViewPort.Get();
  const BoxCollider2D* contentBox = contentCollider.Get();
  if (!viewCollider || !contentBox) return {};
  Rect view = viewCollider->WorldBounds(), content = contentBox->WorldBounds();
  auto axis = [](float vmin, float vsize, float cmin, float csize) {
    // Content that fits has no range to scroll, so the answer is just 0 or 1, and the division
    // below keeps a positive divisor. A view from -5 to 5 over content from -10 to 10 gives 5 / 10
    // = 0.5.
    if (csize <= vsize) return vmin > cmin ? 1.f : 0.f;
    return (vmin - cmin) / (csize - vsize);
  };
  return {axis(view.xMin(), view.width, content.xMin(), content.width),
          axis(view.yMin(), view.height, content.yMin(), content.height)};
}

// contentCollider is not among the fields, because InitContent finds it from Content.
void ScrollRect2D::VisitFields(Fields& fields) {
  fields.Value("EventCamera", EventCamera);
  fields.Value("ViewPort", ViewPort);
  fields.Value("Content", Content);
  fields.Value("Horizontal", Horizontal);
  fields.Value("Vertical", Vertical);
  fields.Value("Inertia", Inertia);
  fields.Value("MovementType", MovementType);
  fields.Value("ElasticOffset", ElasticOffset);
  fields.Value("EnableDragging", EnableDragging);
  fields.Value("decelerationRate", decelerationRate);
  fields.Value("elasticity", elasticity);
  fields.Value("commonMoveTime", commonMoveTime);
}

}  // namespace engine
