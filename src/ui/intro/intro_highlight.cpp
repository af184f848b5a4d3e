/*
 * Moves a tutorial step's UI element into the guide's layer and back. Cache finds the components
 * involved once; BorrowTo records the element's place and states before changing them, and
 * ReturnBack writes them back. The records hold one borrow only, so a second BorrowTo before
 * ReturnBack would overwrite the original place with the guide's. ReturnBack without a borrow does
 * nothing.
 */
#include "ui/intro/intro_highlight.h"

#include <algorithm>
#include <cctype>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/stack/ui_order.h"

namespace {
std::string Lower(std::string s) {
  // The character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The canvas that draws `object`, its own included.
engine::Canvas* CanvasAbove(const engine::GameObject& object) { return object.GetComponentInParent<engine::Canvas>(); }
}  // namespace

bool IntroStepBindingMatches(const std::string& bound, const std::string& stepId) {
  // An empty binding matches nothing, not even an empty step id.
  const std::string b = Lower(bound);
  return b == "all" || (!b.empty() && b == Lower(stepId));
}

void VIntroHighlight::VisitFields(engine::Fields& fields) {
  fields.Value("BindIntroStep", BindIntroStep);
  fields.Value("Index", Index);
  fields.Value("IsClickable", IsClickable);
  fields.Value("OnIntroTop", OnIntroTop);
  fields.Value("NeedPlaceHolder", NeedPlaceHolder);
}

void VIntroHighlight::Cache() {
  if (cached) return;
  cached = true;
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  if (!IsClickable) _btn = gameObject().GetComponentInChildren<engine::Button>(true);
  // Only the nearest layout group above the element is kept, starting at its parent. Without
  // NeedPlaceHolder no group is touched.
  if (NeedPlaceHolder)
    for (engine::GameObject* p = gameObject().Parent(); p; p = p->Parent())
      if (auto* group = p->GetComponent<engine::LayoutGroup>()) {
        _groupInParent = group;
        break;
      }
  _canvas = gameObject().GetComponent<engine::Canvas>();
}

engine::RectTransform* VIntroHighlight::CachedRectTransform() {
  Cache();
  return rectTransform.Get();
}

void VIntroHighlight::BorrowTo(engine::RectTransform& tempRoot) {
  Cache();
  engine::GameObject& self = gameObject();
  _originParent = self.Parent();
  _originIndex = self.SiblingIndex();
  if (!IsClickable) {
    // Searched again because the children may have changed since Cache. An element that had no
    // button then is not searched.
    if (_btn) _btn = self.GetComponentInChildren<engine::Button>(true);
    if (engine::Button* b = _btn.Get()) {
      _originBtn = b->Interactable();
      b->SetInteractable(false);
    }
  }
  self.SetParent(&tempRoot.gameObject(), true);
  if (OnIntroTop) self.SetAsLastSibling();
  else self.SetAsFirstSibling();
  // With the group off, the siblings are not rearranged to fill the gap the element leaves.
  if (engine::LayoutGroup* group = _groupInParent.Get()) {
    _originGroupState = group->Enabled();
    group->SetEnabled(false);
  }
  if (engine::Canvas* own = _canvas.Get()) {
    _sortingOrder = own->SortingOrder();
    // An element with its own canvas sorts by its own order, so it goes one above the guide's: 301
    // over 300. Without one it needs no change.
    if (engine::Canvas* above = CanvasAbove(tempRoot.gameObject())) own->SetSortingOrder(above->SortingOrder() + 1);
  }
  UIOrder::RefreshUIOrder(self.transform());
  borrowed = true;
}

void VIntroHighlight::ReturnBack() {
  if (!borrowed) return;
  borrowed = false;
  // Group and button are restored before the parent is checked, so a surviving group higher up
  // works again even when the element is destroyed below.
  if (engine::LayoutGroup* group = _groupInParent.Get()) group->SetEnabled(_originGroupState);
  if (!IsClickable)
    if (engine::Button* b = _btn.Get()) b->SetInteractable(_originBtn);
  engine::GameObject& self = gameObject();
  engine::GameObject* parent = _originParent.Get();
  if (!parent || parent->IsDestroying()) {
    engine::Log::Error("[VIntroHighlight] return back highlight:" + self.Name() + ",step:" + BindIntroStep +
                       "-cant find the origin parent,so destroy self");
    engine::Destroy(&self);
    return;
  }
  self.SetParent(parent, true);
  // Set after the reparenting, since the index counts among the new parent's children.
  self.SetSiblingIndex(_originIndex);
  if (engine::Canvas* own = _canvas.Get()) own->SetSortingOrder(_sortingOrder);
  UIOrder::RefreshUIOrder(self.transform());
}

void VIntroVisible::VisitFields(engine::Fields& fields) {
  fields.Value("BindIntroStep", BindIntroStep);
  fields.Value("VisibleInIntroTrigger", VisibleInIntroTrigger);
}
