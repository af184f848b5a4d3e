// FlyIcons: the screens' side of icon flights. Icons come from a pool per item name ("COIN"), made
// from a template and kept under the icons' parent (the toast layer's effect node), reused once a
// flight hands them back. Counters are looked for below the target root (the dialog stack).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "gamedata/record/fly_events.h"

class FlyIcons final : public IFlyServices {
 public:
  // Setup
  // Without a parent of their own, icons go under the toast layer's effect node.
  void SetIconParent(engine::GameObject* parent) { iconParent = parent; }
  void SetTargetRoot(engine::GameObject* root) { targetRoot = root; }
  // A pool of copies of `prefab`; `soundName` non-empty makes the flight start with "coin_add".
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
  struct Pool {
    engine::Ref<engine::GameObject> prefab;
    std::string soundName;
    std::vector<engine::Ref<engine::GameObject>> idle;
  };
  engine::GameObject* IconParent() const;

  engine::Ref<engine::GameObject> iconParent;
  engine::Ref<engine::GameObject> targetRoot;
  std::map<std::string, Pool, std::less<>> pools;
};
