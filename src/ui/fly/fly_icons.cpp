#include "ui/fly/fly_icons.h"

#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/prompt_layer.h"
#include "ui/fly/fly_utils.h"

void FlyIcons::AddPool(const std::string& name, engine::GameObject* prefab, std::string soundName) {
  pools[name] = Pool{.prefab = prefab, .soundName = std::move(soundName), .idle = {}};
}

int FlyIcons::PooledCount(const std::string& name) const {
  auto it = pools.find(name);
  return it == pools.end() ? 0 : static_cast<int>(it->second.idle.size());
}

engine::Transform* FlyIcons::GetFirstResLabelTransform(ItemType type) {
  return GameUtils::GetFirstResLabelTransform(type, targetRoot.Get());
}

engine::GameObject* FlyIcons::IconParent() const {
  if (engine::GameObject* parent = iconParent.Get()) return parent;
  VCommonPromptLayer* layer = VCommonPromptLayer::Current();
  engine::Transform* effect = layer ? layer->Effect() : nullptr;
  return effect ? &effect->gameObject() : nullptr;
}

engine::GameObject* FlyIcons::FetchIcon(std::string_view name) {
  auto it = pools.find(name);
  if (it == pools.end() || !it->second.prefab) {
    engine::Log::Error("[FlyIcons] no icon pool named " + std::string(name));
    return nullptr;
  }
  Pool& pool = it->second;
  while (!pool.idle.empty()) {
    engine::GameObject* icon = pool.idle.back().Get();
    pool.idle.pop_back();
    if (icon) {
      icon->SetParent(IconParent(), false);
      return icon;
    }
  }
  engine::GameObject* icon = engine::Instantiate(*pool.prefab, IconParent(), false);
  icon->SetActive(false);
  return icon;
}

void FlyIcons::RecycleIcon(std::string_view name, engine::GameObject* icon) {
  if (!icon) return;
  icon->SetActive(false);
  auto it = pools.find(name);
  if (it == pools.end()) {
    engine::Destroy(icon);
    return;
  }
  it->second.idle.emplace_back(icon);
}

bool FlyIcons::HasIconSound(std::string_view name) {
  auto it = pools.find(name);
  return it != pools.end() && !it->second.soundName.empty();
}

void FlyIcons::PlaySound(std::string_view name, float volume) {
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(name, volume);
}

void FlyIcons::PlayCoinGet() {
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlayCoinGet();
}

void FlyIcons::ShopBtnPlayAnim() { GameUtils::ShopBtnPlayAnim(); }
