// RectTransform: a UI node's rectangle, laid out from its parent's rectangle by anchors, pivot,
// anchored position and size delta. Layout is a pure function of the tree: the local position and
// the rectangle are computed when read, so a parent's resize reaches every child at once.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  // A new object with a rect transform, under `parent` (or as a root).
  static RectTransform& CreateObject(std::string name, GameObject* parent = nullptr);

  // Layout inputs
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { Assign(anchorMin_, v); }
  void SetAnchorMax(Vector2 v) { Assign(anchorMax_, v); }
  void SetPivot(Vector2 v) { Assign(pivot_, v); }
  void SetAnchoredPosition(Vector2 v) { Assign(anchoredPosition_, v); }
  void SetSizeDelta(Vector2 v) { Assign(sizeDelta_, v); }
  // Corner offsets from the anchor box (left-bottom and right-top).
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  // Layout results
  // The rectangle in this node's own space (its pivot at the origin).
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // The axis-aligned world rectangle around the world corners (hit tests against world points).
  Rect WorldBounds() const;

  Vector3 LocalPosition() const override;
  void SetLocalPosition(Vector3 p) override;

  void VisitFields(Fields& fields) override;

 private:
  Rect ParentRect() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
