// The social SDK's app events: every event with at most 25 of its parameters (in their order, absent
// values skipped). Until the SDK reports itself ready the events are kept, the newest 500 of them, and
// OnFacebookInited hands them over newest first.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "device/tracking/tracking_sdks.h"
#include "platform/tracking/tracking_dispatcher.h"

namespace KivSDK {

class VTrackingProviderFB final : public VTrackingProvider {
 public:
  static constexpr size_t kMaxParameters = 25;
  static constexpr size_t kMaxCached = 500;

  struct CacheItem {
    std::string name;
    float valueToSum = 0;
    TrackingParams dict;
  };

  void Init() override;
  std::string Name() const override { return "Facebook"; }
  void LogLevelAchieved(int level) override {}
  void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) override;
  void SetUselessParams(std::vector<std::string> keys) { m_uselessParams = std::move(keys); }

  // The social SDK is ready: the kept events go out, newest first, and the cache empties.
  static void OnFacebookInited();
  const std::deque<CacheItem>& Cached() const { return _cachedList; }

 private:
  std::vector<std::string> m_uselessParams;
  std::deque<CacheItem> _cachedList;
  bool capLogged_ = false;
  std::shared_ptr<device::AppEventsSdk> sdk_;
};

}  // namespace KivSDK
