// The event-log endpoint: each event as one JSON object of texts, "type" (the event name) first, then
// the parameters in order (a parameter named "type" takes that place's value and moves to the end),
// POSTed to the setting "analytics_server" with a 10 s time-out and no answer looked at. An address
// that is absent or refused (not https, or plain http off this machine) is told once, and the events
// are dropped.
#pragma once

#include <optional>
#include <string>

#include "platform/tracking/tracking_dispatcher.h"

class VTrackingProviderLoggly final : public KivSDK::VTrackingProvider {
 public:
  static constexpr int kTimeoutSeconds = 10;

  void Init() override;
  std::string Name() const override { return "Loggly"; }
  void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) override;

  // The body of one event.
  static std::string Body(const std::string& name, const TrackingParams& parameters);

 private:
  std::optional<std::string> address_;
};
