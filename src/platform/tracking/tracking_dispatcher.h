// KivSDK::VTracking hands every analytics event to each registered provider in the order they were
// added, and KivSDK::VTrackingProvider is what a provider answers. The parameters are only lent for
// the call: a provider that keeps anything keeps a copy. One dispatcher per game context.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ports/tracking_port.h"

namespace KivSDK {

class VTrackingProvider {
 public:
  virtual ~VTrackingProvider() = default;
  virtual void Init() = 0;
  virtual std::string Name() const = 0;
  // "purchases" with "logPurchase" and "currency" added behind the given parameters.
  virtual void LogPurchase(float logPurchase, const std::string& currency, const TrackingParams* parameters);
  virtual void LogLevelAchieved(int level) {}
  virtual void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) = 0;
};

class VTracking {
 public:
  static constexpr std::string_view KEY_LEVEL = "level";
  static constexpr std::string_view EVENT_TYPE_FUNNEL_END_LEVEL = "end_level";
  static constexpr std::string_view EVENT_TYPE_BOOSTER_USE = "booster_use";

  // The current game context's dispatcher.
  static VTracking& Instance();

  VTrackingProvider& AddProvider(std::unique_ptr<VTrackingProvider> provider);
  void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters);
  void LogPurchase(float logPurchase, const std::string& currency, const TrackingParams* parameters);
  void LogLevelAchieved(int levelId);

  VTrackingProvider* GetProvider(std::string_view name) const;
  template <class T>
  T* GetProvider() const {
    for (const auto& provider : _providers)
      if (typeid(*provider) == typeid(T)) return static_cast<T*>(provider.get());
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<VTrackingProvider>> _providers;
};

}  // namespace KivSDK
