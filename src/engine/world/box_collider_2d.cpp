/*
 * Boxes report where they lie in the world, and picking walks the object tree to gather the ones
 * that hold a point. Collect visits a parent before its children and siblings in order, filling a
 * front list and a backdrop list from bottom to top. The Physics2D queries read those lists from
 * the end, so the last collider visited wins and backdrop hits count only after the front ones.
 */
#include "engine/world/box_collider_2d.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Rect BoxCollider2D::WorldBounds() const {
  Matrix2D m = transform().LocalToWorld();
  Vector2 h = size_ / 2;
  const Vector2 local[4] = {{offset_.x - h.x, offset_.y - h.y}, {offset_.x - h.x, offset_.y + h.y},
                            {offset_.x + h.x, offset_.y + h.y}, {offset_.x + h.x, offset_.y - h.y}};
  // The extremes start inverted so that the first corner replaces them. A 2 by 2 box turned 45
  // degrees at unit scale gives bounds about 2.83 on a side.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector2 p : local) {
    Vector2 w = m.MultiplyPoint(p);
    x0 = std::min(x0, w.x), x1 = std::max(x1, w.x);
    y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
  // In local space, so a turned box picks by its own shape.
  Matrix2D inverse = transform().LocalToWorld().Inverse();
  // Taking the offset off centres the box on zero; edges count as inside, so a width of 2 accepts
  // p.x from -1 to 1.
  Vector2 p = inverse.MultiplyPoint(world) - offset_;
  return std::fabs(p.x) <= size_.x / 2 && std::fabs(p.y) <= size_.y / 2;
}

void BoxCollider2D::VisitFields(Fields& fields) {
  fields.Value("size", size_);
  fields.Value("offset", offset_);
}

namespace {

void Collect(GameObject& o, Vector2 world, std::vector<BoxCollider2D*>& front, std::vector<BoxCollider2D*>& back) {
  // An inactive object ends the walk for its whole subtree.
  if (!o.ActiveInHierarchy()) return;
  for (BoxCollider2D* c : o.GetComponents<BoxCollider2D>())
    if (c->Enabled() && c->OverlapPoint(world))
      (o.Name() == Physics2D::kBackdropName ? back : front).push_back(c);
  for (int i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), world, front, back);
}

}  // namespace

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Scene& scene, Vector2 world) {
  std::vector<BoxCollider2D*> front, back;
  for (int i = 0; i < scene.RootCount(); ++i) Collect(*scene.Root(i), world, front, back);
  std::reverse(front.begin(), front.end());
  std::reverse(back.begin(), back.end());
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

BoxCollider2D* Physics2D::OverlapPoint(GameObject& root, Vector2 world) {
  std::vector<BoxCollider2D*> front, back;
  Collect(root, world, front, back);
  if (!front.empty()) return front.back();
  return back.empty() ? nullptr : back.back();
}

BoxCollider2D* Physics2D::OverlapPoint(Scene& scene, Vector2 world) {
  std::vector<BoxCollider2D*> all = OverlapPointAll(scene, world);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
