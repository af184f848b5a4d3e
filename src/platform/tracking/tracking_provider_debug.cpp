/*
 * Formats an event as readable text and writes it to the engine log, keeping no state between
 * events.
 */
#include "platform/tracking/tracking_provider_debug.h"

#include "engine/core/log.h"
#include "platform/tracking/tracking_text.h"

void VTrackingProviderDebug::Init() { engine::Log::Info("Init tracking provider debug"); }

void VTrackingProviderDebug::LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) {
  std::string line = "Tracking event: " + name + " " + TrackingText(valueToSum);
  // The parameters go on a second line, as in {level: 3, hard: True}; without any, the braces are
  // left out.
  if (!parameters.empty()) {
    line += "\n{";
    bool first = true;
    for (const auto& [key, value] : parameters) {
      line += (first ? "" : ", ") + key + ": " + TrackingText(value);
      first = false;
    }
    line += "}";
  }
  engine::Log::Info(line);
}
