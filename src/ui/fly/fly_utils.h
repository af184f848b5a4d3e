// Scene helpers of the reward flights: the counter an item flies to, hierarchy order, and the shop
// button's sparkle.
#pragma once

#include "gamedata/tables/item_type.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace GameUtils {

// The fly target of the active counter of that item below `root` (the whole scene when null); among
// several, the one drawn last. Null, with a warning naming the item, when there is none.
engine::Transform* GetFirstResLabelTransform(ItemType type, const engine::GameObject* root = nullptr);
// Negative when a comes first in depth-first order (children in sibling order), 0 for the same node.
int CompareHierarchy(const engine::GameObject& a, const engine::GameObject& b);
// Sparkles the first active shop button. There is no shop button yet, so nothing plays.
void ShopBtnPlayAnim();

}  // namespace GameUtils
