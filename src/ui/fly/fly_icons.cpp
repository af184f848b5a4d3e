/*
 * Serves icon flights from shared managers that may be absent. A flight fetches an icon by pool
 * name, which also puts it under the icons' parent, and later hands it back under the same name.
 * When the pool or audio manager is missing, calls give null, 0 or false, or play nothing.
 */
#include "ui/fly/fly_icons.h"

#include "engine/core/game_object.h"
#include "foundation/core/reusable_object_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/prompt_layer.h"
#include "ui/fly/fly_utils.h"

void FlyIcons::AddPool(const std::string& name, engine::GameObject* prefab, std::string soundName) {
  if (ReusableObjectManager* manager = ReusableObjectManager::Instance())
    manager->AddPool(ReusableObjectManager::CustomItem{{.templateObject = prefab, .soundName = std::move(soundName)}, name});
}

int FlyIcons::PooledCount(const std::string& name) const {
  ReusableObjectManager* manager = ReusableObjectManager::Instance();
  return manager ? manager->IdleCount(name) : 0;
}

engine::Transform* FlyIcons::GetFirstResLabelTransform(ItemType type) {
  return GameUtils::GetFirstResLabelTransform(type, targetRoot.Get());
}

// Resolved at every fetch, so a prompt layer that appears later is still found. An explicit parent
// wins over the layer; with neither, the result is null.
engine::GameObject* FlyIcons::IconParent() const {
  if (engine::GameObject* parent = iconParent.Get()) return parent;
  VCommonPromptLayer* layer = VCommonPromptLayer::Current();
  engine::Transform* effect = layer ? layer->Effect() : nullptr;
  return effect ? &effect->gameObject() : nullptr;
}

engine::GameObject* FlyIcons::FetchIcon(std::string_view name) {
  ReusableObjectManager* manager = ReusableObjectManager::Instance();
  engine::GameObject* icon = manager ? manager->Fetch(name) : nullptr;
  if (icon) icon->SetParent(IconParent(), false);
  return icon;
}

// The name must be that of the pool the icon was fetched from. Without a manager no pool can take
// it, so it is destroyed rather than left on screen.
void FlyIcons::RecycleIcon(std::string_view name, engine::GameObject* icon) {
  if (!icon) return;
  if (ReusableObjectManager* manager = ReusableObjectManager::Instance()) manager->Recycle(name, icon);
  else engine::Destroy(icon);
}

bool FlyIcons::HasIconSound(std::string_view name) {
  ReusableObjectManager* manager = ReusableObjectManager::Instance();
  return manager && !manager->GetSoundName(name).empty();
}

void FlyIcons::PlaySound(std::string_view name, float volume) {
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(name, volume);
}

void FlyIcons::PlayCoinGet() {
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlayCoinGet();
}

void FlyIcons::ShopBtnPlayAnim() { GameUtils::ShopBtnPlayAnim(); }
