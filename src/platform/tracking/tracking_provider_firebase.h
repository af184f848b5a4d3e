// The analytics SDK: every event as "v_" + name with its parameters as texts, less the keys it is told
// to leave out. Events are dropped until the SDK's dependency check has answered "available" on the
// main thread; either answer is announced as KivSDK::FireBaseInitCompleteEvent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/tracking/tracking_sdks.h"
#include "platform/tracking/tracking_dispatcher.h"

namespace KivSDK {

class VTrackingProviderFirebase final : public VTrackingProvider {
 public:
  void Init() override;
  std::string Name() const override { return "Firebase"; }
  void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) override;
  void SetUselessParams(std::vector<std::string> keys) { m_uselessParams = std::move(keys); }
  bool IsInitialized() const { return m_initialized; }

 private:
  void OnDependencies(device::AnalyticsSdk::DependencyStatus status);

  bool m_initialized = false;
  std::vector<std::string> m_uselessParams;
  std::shared_ptr<device::AnalyticsSdk> sdk_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace KivSDK
