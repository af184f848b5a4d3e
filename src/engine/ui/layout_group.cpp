/*
 * Arranges the rect children of a UI object in a row, a column or a grid. A pass collects the
 * children that take part, insets the group's rect by its padding, and lets SetLayout of the
 * concrete group compute sizes and positions, which Place writes to each child. Positions are
 * measured from the top-left corner with y down until Place converts them. Late updates repeat the
 * pass only while the scene's revision shows that something may have changed.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

void RectOffset::VisitFields(Fields& fields) {
  fields.Value("left", left);
  fields.Value("right", right);
  fields.Value("top", top);
  fields.Value("bottom", bottom);
}

void LayoutElement::VisitFields(Fields& fields) {
  fields.Value("ignoreLayout", ignoreLayout_);
  fields.Value("preferredWidth", preferredWidth_);
  fields.Value("preferredHeight", preferredHeight_);
}

std::vector<RectTransform*> LayoutGroup::RectChildren() {
  std::vector<RectTransform*> out;
  for (int i = 0; i < gameObject().ChildCount(); ++i) {
    GameObject* child = gameObject().Child(i);
    auto* rect = dynamic_cast<RectTransform*>(&child->transform());
    // Inactive children and those that opt out leave no gap, since they never reach SetLayout.
    if (child->ActiveSelf() && rect && !IgnoresLayout(*rect)) out.push_back(rect);
  }
  return out;
}

bool LayoutGroup::IgnoresLayout(const RectTransform& child) const {
  auto* element = child.gameObject().GetComponent<LayoutElement>();
  // A disabled layout element counts as absent, so its child is laid out as usual.
  return element && element->Enabled() && element->IgnoreLayout();
}

void LayoutGroup::ForceRebuild() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (!rect) return;
  Vector2 size = rect->GetRect().Size();
  // A 300 by 200 rect with padding 10 on every side gives an area at (10, 10) of 280 by 180.
  Rect area{padding_.left, padding_.top, size.x - padding_.left - padding_.right,
            size.y - padding_.top - padding_.bottom};
  SetLayout(RectChildren(), area);
}

void LayoutGroup::RebuildAll(GameObject& root) {
  // Outermost first: a parent group sets the sizes its nested groups lay out in.
  for (LayoutGroup* group : root.GetComponentsInChildren<LayoutGroup>())
    if (group->Enabled()) group->ForceRebuild();
}

// Nothing moved, resized or re-texted since a pass of this group changed nothing: the children
// stand where it left them. A pass that moved something runs again next frame (wrapped text sized by
// its group settles in two).
void LayoutGroup::OnLateUpdate() {
  const Scene& scene = gameObject().GetScene();
  const uint64_t before = scene.Revision();
  // The revision belongs to the whole scene, so a change outside this group can also cause a pass.
  if (laidOutAt_ == before) return;
  ForceRebuild();
  // The group's own writes count as changes too, so the pass is marked done only if the revision
  // stayed the same.
  laidOutAt_ = scene.Revision() == before ? before : kNotLaidOut;
}

// Later sources win: the current size, then the text's preferred size, then an enabled layout
// element. A negative preference means unset, so a 120 by 30 text with an element asking for width
// 200 and height -1 gives 200 by 30.
Vector2 LayoutGroup::PreferredSize(RectTransform& child) {
  Vector2 size = child.GetRect().Size();
  if (auto* text = child.gameObject().GetComponent<Text>()) size = {text->PreferredWidth(), text->PreferredHeight()};
  if (auto* element = child.gameObject().GetComponent<LayoutElement>(); element && element->Enabled()) {
    if (element->PreferredWidth() >= 0) size.x = element->PreferredWidth();
    if (element->PreferredHeight() >= 0) size.y = element->PreferredHeight();
  }
  return size;
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
  // Anchoring to the parent's top-left corner makes the size delta the full size and the position
  // independent of the parent's size.
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  child.SetSizeDelta(size);
  Vector2 pivot = child.Pivot();
  // The anchored position is that of the pivot, with y up. A 100 by 40 child at (10, 10) with a
  // centred pivot goes to (60, -30).
  child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)});
}

Vector2 LayoutGroup::AlignmentFraction() const {
  int a = static_cast<int>(childAlignment_);
  // The alignment counts row by row through a 3 by 3 table: value 5 gives (1, 0.5), the right edge
  // at middle height.
  return {static_cast<float>(a % 3) / 2, static_cast<float>(a / 3) / 2};
}

void LayoutGroup::VisitFields(Fields& fields) {
  fields.Value("padding", padding_.left);  // shorthand: one number for every side
  // The shorthand has to come before the four sides, so that a side read later overrides it.
  if (fields.IsReading()) padding_.right = padding_.top = padding_.bottom = padding_.left;
  fields.Value("paddingLeft", padding_.left);
  fields.Value("paddingRight", padding_.right);
  fields.Value("paddingTop", padding_.top);
  fields.Value("paddingBottom", padding_.bottom);
  fields.Value("childAlignment", childAlignment_);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(const std::vector<RectTransform*>& children, Rect area) {
  // Also keeps the unsigned size() - 1 below from wrapping round.
  if (children.empty()) return;
  // Index 0 is x and 1 is y, so the same steps serve rows and columns.
  const int main = IsVertical() ? 1 : 0, cross = 1 - main;
  auto axis = [](Vector2& v, int i) -> float& { return i == 0 ? v.x : v.y; };
  const bool control[2] = {childControlWidth_, childControlHeight_};
  const bool expand[2] = {forceExpandWidth_, forceExpandHeight_};
  Vector2 inner = area.Size();
  Vector2 align = AlignmentFraction();
  Vector2 start = area.Min();

  std::vector<Vector2> sizes;
  float total = spacing_ * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) {
    Vector2 current = child->GetRect().Size();
    Vector2 preferred = control[0] || control[1] ? PreferredSize(*child) : current;
    Vector2 size{control[0] ? preferred.x : current.x, control[1] ? preferred.y : current.y};
    // Across the line, a child is stretched to the full area only if the group both controls and
    // expands that axis.
    if (control[cross] && expand[cross]) axis(size, cross) = axis(inner, cross);
    sizes.push_back(size);
    total += axis(size, main);
  }
  float free = axis(inner, main) - total;
  // Two children of 100 with spacing 20 in a width of 300 leave 80 free. Expanding adds 40 to each
  // slot and starts at 0; otherwise centred children start at 40. If they overflow, free is
  // negative and centring lets them stick out equally at both ends.
  float extra = expand[main] && free > 0 ? free / static_cast<float>(children.size()) : 0;
  float position = extra > 0 ? 0 : free * axis(align, main);
  for (size_t k = 0; k < children.size(); ++k) {
    // Reversing changes only the order of placement; sizes stay paired with their children through
    // i.
    size_t i = reverse_ ? children.size() - 1 - k : k;
    Vector2 size = sizes[i];
    float slot = axis(size, main) + extra;
    float inSlot = 0;
    // A controlled child fills its slot, while any other keeps its size and is aligned within it.
    if (control[main]) axis(size, main) = slot;
    else inSlot = (slot - axis(size, main)) * axis(align, main);
    Vector2 topLeft;
    axis(topLeft, main) = axis(start, main) + position + inSlot;
    axis(topLeft, cross) = axis(start, cross) + (axis(inner, cross) - axis(size, cross)) * axis(align, cross);
    Place(*children[i], topLeft, size);
    position += slot + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::VisitFields(Fields& fields) {
  LayoutGroup::VisitFields(fields);
  fields.Value("spacing", spacing_);
  fields.Value("childControlWidth", childControlWidth_);
  fields.Value("childControlHeight", childControlHeight_);
  fields.Value("childForceExpandWidth", forceExpandWidth_);
  fields.Value("childForceExpandHeight", forceExpandHeight_);
  fields.Value("reverseArrangement", reverse_);
}

void GridLayoutGroup::SetLayout(const std::vector<RectTransform*>& children, Rect area) {
  if (children.empty()) return;
  int n = static_cast<int>(children.size());
  int columns = 1;
  if (constraint_ == Constraint::FixedColumnCount) columns = constraintCount_;
  else if (constraint_ == Constraint::FixedRowCount) columns = (n + constraintCount_ - 1) / constraintCount_;
  else columns = std::max(1, static_cast<int>(std::floor((area.width + spacing_.x) / (cellSize_.x + spacing_.x))));
  // Unused columns would widen the block and pull a short row off its alignment.
  columns = std::min(columns, n);
  int rows = (n + columns - 1) / columns;
  Vector2 block{columns * cellSize_.x + (columns - 1) * spacing_.x, rows * cellSize_.y + (rows - 1) * spacing_.y};
  Vector2 align = AlignmentFraction();
  // The block is aligned as a whole, so a last row that is not full still starts at the left
  // column.
  Vector2 origin{area.x + (area.width - block.x) * align.x, area.y + (area.height - block.y) * align.y};
  for (int i = 0; i < n; ++i) {
    int column = i % columns, row = i / columns;
    Vector2 topLeft{origin.x + column * (cellSize_.x + spacing_.x), origin.y + row * (cellSize_.y + spacing_.y)};
    Place(*children[i], topLeft, cellSize_);
  }
}

void GridLayoutGroup::VisitFields(Fields& fields) {
  LayoutGroup::VisitFields(fields);
  fields.Value("cellSize", cellSize_);
  fields.Value("spacing", spacing_);
  fields.Value("constraint", constraint_);
  fields.Value("constraintCount", constraintCount_);
}

}  // namespace engine
