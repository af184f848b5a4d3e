// Layout groups: place their children in a row, a column or a grid inside their rect, after padding,
// with spacing and an alignment for the block. Children are laid out each late update and on
// ForceRebuild. Subclasses may choose the children (RectChildren), skip some (IgnoresLayout) or swap
// the axis (IsVertical), as screens that reverse or filter a row do.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_layout.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  void VisitFields(Fields& fields);
};

// Per-child layout overrides.
class LayoutElement : public Component {
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { Assign(ignoreLayout_, on); }
  // Negative: not set.
  float PreferredWidth() const { return preferredWidth_; }
  float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredSize(float width, float height) { Assign(preferredWidth_, width), Assign(preferredHeight_, height); }
  void VisitFields(Fields& fields) override;

 private:
  bool ignoreLayout_ = false;
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
};

class LayoutGroup : public Component {
 public:
  // Handed out for editing, so taking it counts as a change.
  RectOffset& Padding() {
    MarkChanged();
    return padding_;
  }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { Assign(childAlignment_, a); }

  // Lays the children out now.
  void ForceRebuild();
  // Rebuilds every layout group under `root`, innermost first.
  static void RebuildAll(GameObject& root);

  // Children taking part: active, with a rect transform, not ignoring layout; in sibling order.
  virtual std::vector<RectTransform*> RectChildren();
  virtual bool IgnoresLayout(const RectTransform& child) const;

  void OnLateUpdate() override;
  void VisitFields(Fields& fields) override;

 protected:
  virtual void SetLayout(const std::vector<RectTransform*>& children, Rect area) = 0;
  // Preferred size of a child: its layout element, else its text, else its current size.
  static Vector2 PreferredSize(RectTransform& child);
  // Puts the child's top-left corner at `topLeft` (from the parent rect's top-left, y down) with `size`.
  static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
  // Fraction along the free space the alignment puts the block at, per axis (x: 0 left, y: 0 top).
  Vector2 AlignmentFraction() const;

  RectOffset padding_;
  static constexpr uint64_t kNotLaidOut = ~uint64_t{0};
  uint64_t laidOutAt_ = kNotLaidOut;  // the scene's revision when a pass of this group changed nothing
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float s) { Assign(spacing_, s); }
  void SetChildControl(bool width, bool height) { Assign(childControlWidth_, width), Assign(childControlHeight_, height); }
  void SetChildForceExpand(bool width, bool height) { Assign(forceExpandWidth_, width), Assign(forceExpandHeight_, height); }
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool on) { Assign(reverse_, on); }
  virtual bool IsVertical() const = 0;

  void VisitFields(Fields& fields) override;

 protected:
  void SetLayout(const std::vector<RectTransform*>& children, Rect area) override;

  float spacing_ = 0;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  bool forceExpandWidth_ = false;
  bool forceExpandHeight_ = false;
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  bool IsVertical() const override { return true; }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 s) { Assign(cellSize_, s); }
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 s) { Assign(spacing_, s); }
  void SetConstraint(Constraint c, int count) { Assign(constraint_, c), Assign(constraintCount_, std::max(1, count)); }

  void VisitFields(Fields& fields) override;

 protected:
  void SetLayout(const std::vector<RectTransform*>& children, Rect area) override;

 private:
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
