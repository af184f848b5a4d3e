/*
 * Finds the counter an item's icon flies to: it gathers the fly targets below a root, or below
 * each scene root, and keeps the matching active one that CompareHierarchy puts last. Nothing is
 * cached, so each call sees the scene as it stands.
 */
#include "ui/fly/fly_utils.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "gamedata/record/item_type_names.h"
#include "ui/fly/res_fly_target.h"

namespace GameUtils {
namespace {

std::vector<const engine::GameObject*> Chain(const engine::GameObject& node) {
  std::vector<const engine::GameObject*> chain;
  for (const engine::GameObject* n = &node; n; n = n->Parent()) chain.push_back(n);
  return chain;
}

}  // namespace

int CompareHierarchy(const engine::GameObject& a, const engine::GameObject& b) {
  if (&a == &b) return 0;
  const std::vector<const engine::GameObject*> ca = Chain(a), cb = Chain(b);
  // The chains run from the node upward, so the first shared entry is the nearest common ancestor,
  // i steps above a and j above b.
  for (size_t i = 0; i < ca.size(); ++i) {
    auto found = std::find(cb.begin(), cb.end(), ca[i]);
    if (found == cb.end()) continue;
    const size_t j = static_cast<size_t>(found - cb.begin());
    // One node is the other's ancestor. If a is b's parent, i is 0 and j is 1, so the result is -1
    // and the parent comes first.
    if (i == 0 || j == 0) return static_cast<int>(i) - static_cast<int>(j);
    return ca[i - 1]->SiblingIndex() - cb[j - 1]->SiblingIndex();
  }
  // No common ancestor: the two topmost objects decide by their own sibling order.
  return ca.back()->SiblingIndex() - cb.back()->SiblingIndex();
}

engine::Transform* GetFirstResLabelTransform(ItemType type, const engine::GameObject* root) {
  std::vector<VResFlyTarget*> targets;
  if (root) {
    targets = root->GetComponentsInChildren<VResFlyTarget>();
  } else {
    engine::Scene& scene = engine::Engine::Current().GetScene();
    for (int i = 0; i < scene.RootCount(); ++i)
      for (VResFlyTarget* t : scene.Root(i)->GetComponentsInChildren<VResFlyTarget>()) targets.push_back(t);
  }
  VResFlyTarget* kept = nullptr;
  for (VResFlyTarget* t : targets) {
    if (!t->IsActiveAndEnabled() || t->GetItemType() != type) continue;
    if (!kept || CompareHierarchy(kept->gameObject(), t->gameObject()) < 0) kept = t;
  }
  if (!kept) {
    engine::Log::Warning("[GameUtils] no fly target for " + ItemTypeName(type));
    return nullptr;
  }
  return kept->FlyTargetTransform();
}

void ShopBtnPlayAnim() {}

}  // namespace GameUtils
