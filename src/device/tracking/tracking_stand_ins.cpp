// The desktop's stand-ins for the three analytics libraries. Neither mode has an advertising or an
// attribution id (the attribution poll gives up); "test" has app events ready on the first frame and
// an analytics SDK whose dependency check answers "available" from its own thread; "none" has app
// events that never start and a check that fails.
#include <thread>

#include "device/tracking/tracking_journal.h"
#include "device/tracking/tracking_sdks.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"

namespace device {

namespace {

class StandInAttribution final : public AttributionSdk {
 public:
  explicit StandInAttribution(std::shared_ptr<TrackingJournal> journal) : journal_(std::move(journal)) {}
  // The token parameter is left unnamed and only the production flag is written, which keeps the
  // token out of the journal.
  void Start(const std::string&, bool production) override {
    if (journal_) journal_->Write("attribution", "start", {{"production", production}});
  }
  // The callback is dropped without being called, so a caller must not wait for an answer.
  void RequestAdvertisingId(std::function<void(const std::string&)>) override {
    if (journal_) journal_->Write("attribution", "request_advertising_id");
  }
  std::optional<std::string> Adid() override { return std::nullopt; }
  void TrackEvent(const std::string& eventToken) override {
    if (journal_) journal_->Write("attribution", "track_event", {{"token", eventToken}});
  }

 private:
  std::shared_ptr<TrackingJournal> journal_;
};

class StandInAppEvents final : public AppEventsSdk {
 public:
  explicit StandInAppEvents(std::shared_ptr<TrackingJournal> journal) : journal_(std::move(journal)) {}
  // Readiness is posted to the engine rather than reported inside the call, so IsInitialized()
  // stays false until the posted task runs. Each call posts its own task, so a second Init runs
  // its callback as well.
  void Init(std::function<void()> onReady) override {
    if (!journal_) return;  // "none": never ready
    journal_->Write("app_events", "init");
    engine::Engine::Current().Post([this, onReady = std::move(onReady)] {
      // Set before the callback, so that code run by onReady already finds IsInitialized() true.
      initialized_ = true;
      if (onReady) onReady();
    });
  }
  bool IsInitialized() override { return initialized_; }
  void ActivateApp() override {
    if (journal_) journal_->Write("app_events", "activate_app");
  }
  void LogAppEvent(const std::string& name, float valueToSum, const engine::Json& parameters) override {
    // Does not look at initialized_: an event logged before the SDK is ready is journalled too.
    if (journal_) journal_->Write("app_events", "log_event", {{"name", name}, {"value", valueToSum}, {"parameters", parameters}});
  }

 private:
  std::shared_ptr<TrackingJournal> journal_;
  bool initialized_ = false;
};

class StandInAnalytics final : public AnalyticsSdk {
 public:
  explicit StandInAnalytics(std::shared_ptr<TrackingJournal> journal) : journal_(std::move(journal)) {}
  // Destroying a joinable std::thread ends the process, so each check is joined first. This blocks
  // until the callbacks still running have returned.
  ~StandInAnalytics() override {
    for (std::thread& t : checks_)
      if (t.joinable()) t.join();
  }
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override {
    // Worked out on the calling thread and captured by value, so the new thread never touches this
    // object.
    const DependencyStatus status = journal_ ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    // onDone runs on the new thread, so a callback that needs the main thread has to get there
    // itself. Finished threads stay in checks_ until the destructor joins them.
    checks_.emplace_back([onDone = std::move(onDone), status] {
      if (onDone) onDone(status);
    });
  }
  void LogEvent(const std::string& name) override {
    if (journal_) journal_->Write("analytics", "log_event", {{"name", name}});
  }
  void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) override {
    if (!journal_) return;
    // An array of pairs rather than an object: the order of the parameters and any repeated key
    // survive in the journal.
    engine::Json list = engine::Json::array();
    for (const auto& [key, value] : parameters) list.push_back({key, value});
    journal_->Write("analytics", "log_event", {{"name", name}, {"parameters", std::move(list)}});
  }

 private:
  std::shared_ptr<TrackingJournal> journal_;
  std::vector<std::thread> checks_;
};

struct TrackingService final : engine::EngineService {
  explicit TrackingService(engine::Engine&) {}
  bool made = false;
  TrackingSdks sdks;
};

TrackingService& Service() { return engine::Engine::Current().GetService<TrackingService>(); }

}  // namespace

const char* AnalyticsSdk::StatusName(DependencyStatus status) {
  return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

// A manual clock is what counts as headless here. The comparison is exact, so a setting of "Test"
// is warned about and becomes "none".
std::string TrackingMode() {
  engine::Engine& engine = engine::Engine::Current();
  const bool headless = engine.GetManualClock() != nullptr;
  std::string mode = engine.GetSettings().GetString("tracking", headless ? "none" : "test");
  if (mode != "test" && mode != "none") {
    engine::Log::Warning("[Tracking]setting \"tracking\" is \"" + mode + "\", not \"test\" or \"none\": none");
    mode = "none";
  }
  return mode;
}

TrackingSdks MakeTrackingStandIns(std::string_view mode, const std::string& journal) {
  std::shared_ptr<TrackingJournal> file;
  if (mode == "test") file = std::make_shared<TrackingJournal>(journal);
  return {.attribution = std::make_shared<StandInAttribution>(file),
          .appEvents = std::make_shared<StandInAppEvents>(file),
          .analytics = std::make_shared<StandInAnalytics>(file)};
}

TrackingSdks& Tracking() {
  TrackingService& service = Service();
  // Runs once per engine, so a later change of the setting has no effect on a set already made.
  // The returned reference is to the service's own struct, and a later ReplaceTracking shows
  // through it.
  if (!service.made) {
    service.made = true;
    engine::Engine& engine = engine::Engine::Current();
    const std::string mode = TrackingMode();
    const std::string journal = engine.DataDir().empty() ? "" : (engine.DataDir() / "tracking_journal.jsonl").string();
    TrackingSdks made = MakeTrackingStandIns(mode, journal);
    if (!service.sdks.attribution) service.sdks.attribution = made.attribution;
    if (!service.sdks.appEvents) service.sdks.appEvents = made.appEvents;
    if (!service.sdks.analytics) service.sdks.analytics = made.analytics;
    engine::Log::Info("[Tracking]analytics libraries: " + mode);
  }
  return service.sdks;
}

// Leaves `made` alone, so a call before the first Tracking() still lets the missing members be
// filled in then.
void ReplaceTracking(TrackingSdks sdks) {
  TrackingService& service = Service();
  if (sdks.attribution) service.sdks.attribution = std::move(sdks.attribution);
  if (sdks.appEvents) service.sdks.appEvents = std::move(sdks.appEvents);
  if (sdks.analytics) service.sdks.analytics = std::move(sdks.analytics);
}

}  // namespace device
