// FlyIcons: the screens' side of icon flights. Icons come from ReusableObjectManager's pool of the item
// name ("COIN") and fly under the icons' parent (the toast layer's effect node); a flight hands each
// back to the pool. Counters are looked for below the target root (the dialog stack).
#pragma once

#include <string>

#include "engine/core/object.h"
#include "gamedata/record/fly_events.h"

class FlyIcons final : public IFlyServices {
 public:
  // Setup
  // Without a parent of their own, icons go under the toast layer's effect node.
  void SetIconParent(engine::GameObject* parent) { iconParent = parent; }
  void SetTargetRoot(engine::GameObject* root) { targetRoot = root; }
  // Adds the manager's pool `name` of copies of `prefab` (added twice: the later template serves it);
  // a non-empty `soundName` makes the flight start with "coin_add".
  void AddPool(const std::string& name, engine::GameObject* prefab, std::string soundName = {});
  int PooledCount(const std::string& name) const;

  // IFlyServices
  engine::Transform* GetFirstResLabelTransform(ItemType type) override;
  engine::GameObject* FetchIcon(std::string_view pool) override;
  void RecycleIcon(std::string_view pool, engine::GameObject* icon) override;
  bool HasIconSound(std::string_view pool) override;
  void PlaySound(std::string_view name, float volume) override;
  void PlayCoinGet() override;
  void ShopBtnPlayAnim() override;

 private:
  engine::GameObject* IconParent() const;

  engine::Ref<engine::GameObject> iconParent;
  engine::Ref<engine::GameObject> targetRoot;
};
