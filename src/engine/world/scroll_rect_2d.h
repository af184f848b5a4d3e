// ScrollRect2D: scrolls a content object of the world under a view port that an orthographic camera
// sees. The content follows the finger, coasts with inertia after release, stretches like a rubber
// band past its bounds and springs back, and can be sent smoothly or at once to a position. Bounds are
// two box colliders: the view port on this object (sized to the camera) and the first one inside the
// content. It advances with the real frame time, so a paused game still scrolls.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class BoxCollider2D;
class Camera;

class ScrollRect2D : public Component {
 public:
  enum class MovementTypes { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  // Set-up
  void Init(Transform* content, Camera* camera);
  void InitViewPort();
  void InitContent();

  // Moving
  void ScrollTo(Vector3 target, bool immediately);
  float TweenTime() const { return commonMoveTime; }
  virtual void SetContentPosition(Vector3 position);
  // The offset that brings the content back within the view port were it moved by `delta`.
  Vector3 CalculateOffset(Vector3 delta) const;
  static float RubberDelta(float over, float size);
  // The critically damped step towards `target`; `speed` is updated.
  static float SmoothStep(float current, float target, float& speed, float time, float maxSpeed, float dt);
  Vector2 NormalizedPosition() const;

  // Drag handler
  void OnBeginDrag(const PointerEventData& data);
  void OnDrag(const PointerEventData& data);
  void OnEndDrag(const PointerEventData& data);
  void OnPointerClick(const PointerEventData&) {}

  bool IsDragging() const { return isDragging; }
  Vector2 Velocity() const { return velocity; }
  const std::optional<Vector3>& TargetPosition() const { return targetPosition; }

  void VisitFields(Fields& fields) override;
  void OnCreated() override;
  void OnLateUpdate() override;

  // Settings (the scene may carry others)
  Ref<Camera> EventCamera;
  Ref<BoxCollider2D> ViewPort;
  Ref<Transform> Content;
  Ref<BoxCollider2D> contentCollider;
  bool Horizontal = true;
  bool Vertical = true;
  bool Inertia = true;
  MovementTypes MovementType = MovementTypes::Elastic;
  float ElasticOffset = 0.3f;
  bool EnableDragging = true;
  std::function<void(Vector3)> OnScroll;
  float decelerationRate = 0.135f;
  float elasticity = 0.1f;
  float commonMoveTime = 0.5f;

 private:
  bool Ready() const { return EnableDragging && Content.Get(); }
  Vector3 PointerWorld(const PointerEventData& data) const;
  Vector3 ContentPosition() const;

  std::optional<Vector3> targetPosition;
  bool isDragging = false;
  Vector3 startPosition;
  Vector3 startDragPosition;
  Vector2 velocity;
  Vector3 prevPosition;
};

}  // namespace engine
