/*
 * Derives a node's rectangle and local position from its parent's rectangle whenever they are
 * read, recursing upwards through ParentRect and caching nothing. Writes go the other way: the
 * position and offset setters compare the wanted value with the computed one and store the
 * difference in anchoredPosition_ and sizeDelta_.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

RectTransform& RectTransform::CreateObject(std::string name, GameObject* parent) {
  return GameObject::Create(std::move(name), parent)->ReplaceTransform<RectTransform>();
}

// A root, or a child of a plain transform, gets an empty rectangle, so its anchors add nothing and
// its size is sizeDelta_ alone.
Rect RectTransform::ParentRect() const {
  Transform* p = Parent();
  auto* rect = dynamic_cast<RectTransform*>(p);
  return rect ? rect->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
  Rect parent = ParentRect();
  // Under a parent 400 wide, anchors 0 to 1 with a size delta of -20 give a width of 380.
  Vector2 size = Vector2::Scale(parent.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPosition() const {
  Rect parent = ParentRect();
  // The reference point lies between the two anchors in the proportion given by the pivot; with
  // equal anchors it is the anchor itself.
  Vector2 anchorRef = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  Vector2 xy = parent.Min() + Vector2::Scale(parent.Size(), anchorRef) + anchoredPosition_;
  return {xy.x, xy.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  Vector3 now = LocalPosition();
  Assign(anchoredPosition_, anchoredPosition_ + Vector2{p.x - now.x, p.y - now.y});
  Assign(localPosition_.z, p.z);
  OnPlacementChanged();
}

Vector2 RectTransform::OffsetMin() const {
  return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 delta = v - OffsetMin();
  Assign(sizeDelta_, sizeDelta_ - delta);
  // Moving by the share beyond the pivot keeps the opposite corner still. With pivot 0.5, size 100
  // and position 0, changing the minimum from -50 to -30 gives size 80 and position 10, so the
  // maximum stays at 50.
  Assign(anchoredPosition_, anchoredPosition_ + Vector2::Scale(delta, Vector2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 delta = v - OffsetMax();
  Assign(sizeDelta_, sizeDelta_ + delta);
  Assign(anchoredPosition_, anchoredPosition_ + Vector2::Scale(delta, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  Vector2 parent = ParentRect().Size();
  // Stores only what the anchors do not supply: a width of 300 under a 400 wide parent with
  // anchors 0 to 1 becomes -100.
  if (horizontal) Assign(sizeDelta_.x, size - parent.x * (anchorMax_.x - anchorMin_.x));
  else Assign(sizeDelta_.y, size - parent.y * (anchorMax_.y - anchorMin_.y));
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = GetRect();
  Matrix2D m = LocalToWorld();
  Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m.MultiplyPoint(corners[i]));
}

Rect RectTransform::WorldBounds() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void RectTransform::VisitFields(Fields& fields) {
  fields.Value("anchorMin", anchorMin_);
  fields.Value("anchorMax", anchorMax_);
  fields.Value("pivot", pivot_);
  fields.Value("anchoredPosition", anchoredPosition_);
  fields.Value("sizeDelta", sizeDelta_);
  // Only z is visited from the local position, since LocalPosition computes x and y from the
  // layout inputs.
  fields.Value("z", localPosition_.z);
  fields.Value("rotation", localEuler_);
  fields.Value("scale", localScale_);
}

}  // namespace engine
