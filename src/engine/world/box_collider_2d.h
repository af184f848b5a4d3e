// BoxCollider2D: an axis-aligned box of the 2D world (size and offset in its object's local units),
// used for bounds (a map, a scroll view port) and for tap picking. Physics2D::OverlapPoint answers the
// topmost collider that holds a world point: later in the hierarchy is higher, and colliders on an
// object named "bg_group" (a map's backdrop, which holds every point) come last.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Scene;

class BoxCollider2D : public Component {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }

  // World-space bounds of the box as its transform places it (the box of its four corners).
  Rect WorldBounds() const;
  bool OverlapPoint(Vector2 world) const;

  void VisitFields(Fields& fields) override;

 private:
  Vector2 size_{1, 1};
  Vector2 offset_{};
};

class Physics2D {
 public:
  static constexpr const char* kBackdropName = "bg_group";
  // Active, enabled colliders holding the point, topmost first.
  static std::vector<BoxCollider2D*> OverlapPointAll(Scene& scene, Vector2 world);
  static BoxCollider2D* OverlapPoint(Scene& scene, Vector2 world);
  // The same among the colliders of one tree (a map, without the scroll view's view port).
  static BoxCollider2D* OverlapPoint(GameObject& root, Vector2 world);
};

}  // namespace engine
