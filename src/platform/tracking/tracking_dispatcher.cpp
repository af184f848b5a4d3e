/*
 * Forwards each tracking call to the registered providers in turn, on the caller's thread and
 * before returning. Purchases have a default route that turns them into an ordinary event, which a
 * provider may override.
 */
#include "platform/tracking/tracking_dispatcher.h"

#include "foundation/context/game_context.h"

namespace KivSDK {

void VTrackingProvider::LogPurchase(float logPurchase, const std::string& currency, const TrackingParams* parameters) {
  // The caller's set is const and shared by all providers, so the additions go into a copy; null
  // starts an empty one. One given parameter thus becomes three, with no check for repeated keys.
  TrackingParams map = parameters ? *parameters : TrackingParams{};
  map.emplace_back("logPurchase", logPurchase);
  map.emplace_back("currency", currency);
  LogEvent("purchases", 0, map);
}

VTracking& VTracking::Instance() { return GameContext::Current().Get<VTracking>(); }

VTrackingProvider& VTracking::AddProvider(std::unique_ptr<VTrackingProvider> provider) {
  _providers.push_back(std::move(provider));
  // The reference stays valid as more providers are added, because the vector moves only the
  // owning pointers. Init is not called here.
  return *_providers.back();
}

void VTracking::LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) {
  for (const auto& provider : _providers) provider->LogEvent(name, valueToSum, parameters);
}

void VTracking::LogPurchase(float logPurchase, const std::string& currency, const TrackingParams* parameters) {
  for (const auto& provider : _providers) provider->LogPurchase(logPurchase, currency, parameters);
}

void VTracking::LogLevelAchieved(int levelId) {
  for (const auto& provider : _providers) provider->LogLevelAchieved(levelId);
}

VTrackingProvider* VTracking::GetProvider(std::string_view name) const {
  for (const auto& provider : _providers)
    if (provider->Name() == name) return provider.get();
  return nullptr;
}

}  // namespace KivSDK
