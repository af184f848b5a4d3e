// Writes each event to the log; kept for a developer to register by hand.
#pragma once

#include "platform/tracking/tracking_dispatcher.h"

class VTrackingProviderDebug final : public KivSDK::VTrackingProvider {
 public:
  void Init() override;
  std::string Name() const override { return "Debug"; }
  void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) override;
};
