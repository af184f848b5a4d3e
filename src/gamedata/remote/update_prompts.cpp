/*
 * Logs the update prompts instead of showing them and ignores the callbacks, so no answer arrives
 * and no store page is opened from here.
 */
#include "gamedata/remote/update_prompts.h"

#include "engine/core/log.h"

void LogUpdatePrompts::ShowRecommendUpdate(const std::string& storeAddress, std::function<void(bool)>) {
  engine::Log::Info("[VRemoteConfigManager] update recommended (" + storeAddress + "); no interface to show it");
}

void LogUpdatePrompts::ShowForceUpdate(const std::string& storeAddress, std::function<void()>) {
  engine::Log::Info("[VRemoteConfigManager] update required (" + storeAddress + "); no interface to show it");
}
