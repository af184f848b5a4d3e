/*
 * Gives a nested canvas its owner's sorting order plus an offset of its own. RefreshUIOrder
 * searches downwards, starting at the object itself, and hands a sole owner to each UIOrder it
 * finds. With several owners or none, each UIOrder climbs its own parents instead, so it follows
 * the nearest one.
 */
#include "ui/stack/ui_order.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace {

IUIOrderAttachable* OwnerAbove(engine::GameObject& object) {
  for (engine::GameObject* o = object.Parent(); o; o = o->Parent())
    for (int i = 0; i < o->ComponentCount(); ++i)
      if (auto* owner = dynamic_cast<IUIOrderAttachable*>(o->ComponentAt(i))) return owner;
  return nullptr;
}

void CollectOwners(engine::GameObject& node, std::vector<IUIOrderAttachable*>& out) {
  for (int i = 0; i < node.ComponentCount(); ++i)
    if (auto* owner = dynamic_cast<IUIOrderAttachable*>(node.ComponentAt(i))) out.push_back(owner);
  for (int i = 0; i < node.ChildCount(); ++i) CollectOwners(*node.Child(i), out);
}

}  // namespace

void UIOrder::Refresh(IUIOrderAttachable* owner) {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  if (!canvas) return;  // this engine has no world renderers: a canvas is the only order holder
  if (!owner) owner = OwnerAbove(gameObject());
  int base = owner ? owner->SortingOrder() : 0;
  // Captured once, since a later reading would already contain the base. A canvas at 3 under an
  // owner at 100 gets 103, and 203 once the owner moves to 200.
  if (!originOrder) originOrder = canvas->SortingOrder();
  canvas->SetSortingOrder(base + *originOrder);
}

void UIOrder::RefreshUIOrder(engine::Transform& transform) {
  engine::GameObject& object = transform.gameObject();
  if (!object.ActiveInHierarchy()) return;
  std::vector<IUIOrderAttachable*> owners;
  CollectOwners(object, owners);
  IUIOrderAttachable* owner = owners.size() == 1 ? owners.front() : nullptr;
  for (UIOrder* order : object.GetComponentsInChildren<UIOrder>(true)) order->Refresh(owner);
}

void UIOrder::OnStart() {
  if (!originOrder) Refresh();
}
