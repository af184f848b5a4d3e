// The three analytics client libraries of a phone as the tracking providers drive them: attribution,
// the social SDK's app events, and the analytics SDK. The desktop has none of them: the setting
// "tracking" picks the stand-ins, "test" (each call journalled to <data>/tracking_journal.jsonl) or
// "none" (nothing kept). Headless runs take "none" unless the setting says otherwise. One set per engine;
// tests and the social layer may put their own in first.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json.h"

namespace device {

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  // Production environment and debug log level are the caller's; the token is never journalled.
  virtual void Start(const std::string& appToken, bool production) = 0;
  // The advertising id arrives later (or never) on the main thread.
  virtual void RequestAdvertisingId(std::function<void(const std::string& id)> onId) = 0;
  // The attribution device id; none until the service has assigned one.
  virtual std::optional<std::string> Adid() = 0;
  virtual void TrackEvent(const std::string& eventToken) = 0;
};

class AppEventsSdk {
 public:
  virtual ~AppEventsSdk() = default;
  // Starts the SDK; `onReady` runs on the main thread once it reports itself initialised (never when
  // it cannot start).
  virtual void Init(std::function<void()> onReady) = 0;
  virtual bool IsInitialized() = 0;
  virtual void ActivateApp() = 0;
  // The parameters as one JSON object in their order.
  virtual void LogAppEvent(const std::string& name, float valueToSum, const engine::Json& parameters) = 0;
};

class AnalyticsSdk {
 public:
  enum class DependencyStatus { Available, UnavailableOther };
  virtual ~AnalyticsSdk() = default;
  // Answers on a thread of the SDK's own, never during the call.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
  static const char* StatusName(DependencyStatus status);
};

struct TrackingSdks {
  std::shared_ptr<AttributionSdk> attribution;
  std::shared_ptr<AppEventsSdk> appEvents;
  std::shared_ptr<AnalyticsSdk> analytics;
};

// "test" or "none": the current engine's setting, with the headless default.
std::string TrackingMode();
// The stand-ins of one mode; "test" journals to `journal`.
TrackingSdks MakeTrackingStandIns(std::string_view mode, const std::string& journal);
// The current engine's set, made on first use from TrackingMode().
TrackingSdks& Tracking();
// Replaces the current engine's set (a member left empty keeps the one there).
void ReplaceTracking(TrackingSdks sdks);

}  // namespace device
