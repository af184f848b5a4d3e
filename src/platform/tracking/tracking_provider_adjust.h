// The attribution provider: only milestone events with an event token reach the attribution service,
// as the token alone. At start it asks for the advertising id and polls for the attribution id once a
// second, at most ten times, handing it to the advert layer when it comes. Ids are written to the log
// cut to their first 6 characters.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "device/tracking/tracking_sdks.h"
#include "platform/tracking/tracking_dispatcher.h"

namespace KivSDK {

class VTrackingProviderAdjust : public VTrackingProvider {
 public:
  static constexpr const char* PURCHASE_EVENT = "purchase";
  static constexpr int kAdidRetries = 10;
  static constexpr float kAdidPollSeconds = 1.0f;

  VTrackingProviderAdjust(std::optional<std::string> adjustToken, std::map<std::string, std::string> eventMap);
  void Init() override;
  std::string Name() const override { return "Adjust"; }
  void LogPurchase(float, const std::string&, const TrackingParams*) override {}
  // "end_level" becomes "level" + (the "level" parameter + 1) + "_achieved".
  void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) override;

  // The advertising id once the SDK has read it.
  const std::optional<std::string>& GPS_ADID() const { return gpsAdid_; }
  // An id as the log shows it.
  static std::string ForLog(const std::string& id) { return id.substr(0, 6); }

 protected:
  // Tracks the token of `name`, when the map has one.
  void Send(const std::string& name);

  std::optional<std::string> m_adjustToken;
  std::map<std::string, std::string> m_registeredEventMap;
  std::shared_ptr<device::AttributionSdk> sdk_;

 private:
  // One poll; true when it is over.
  bool PollAdid();
  int retries_ = kAdidRetries;
  std::optional<std::string> gpsAdid_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace KivSDK

// The game's attribution provider: the build's token and event map, and level milestones named from
// "levelId" ("end_level" of level 4 is "Level5_Achieved"); "booster_use" is looked up as "use_item".
class MyTrackingProviderAdjust final : public KivSDK::VTrackingProviderAdjust {
 public:
  MyTrackingProviderAdjust();
  void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) override;
};
