// The tracking facade on a test engine: the three analytics libraries replaced by recording fakes, and
// a provider that keeps a copy of every event it is handed.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/tracking/tracking_sdks.h"
#include "foundation/core/main_thread_runner.h"
#include "platform/tracking/tracking_dispatcher.h"
#include "platform/tracking/tracking_manager.h"
#include "support/engine_fixture.h"

namespace tracking_test {

// One event as a provider received it. The parameters stay a list in arrival order, so tests can
// check the order of keys and would see a duplicate.
struct Sent {
  std::string name;
  float valueToSum = 0;
  TrackingParams parameters;
  // Null means the key is not there at all, which differs from a key present with an empty value.
  // The pointer leads into this event's own list and lasts as long as that list is unchanged.
  const TrackingValue* Get(std::string_view key) const {
    for (const auto& [k, v] : parameters)
      if (k == key) return &v;
    return nullptr;
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : parameters) keys.push_back(k);
    return keys;
  }
};

// Appends copies to a vector owned by the test, so that vector must outlive the provider. The copy
// matters because the facade reuses its parameter sets after an event.
class RecordingProvider final : public KivSDK::VTrackingProvider {
 public:
  explicit RecordingProvider(std::vector<Sent>& sent) : sent(sent) {}
  void Init() override {}
  std::string Name() const override { return "Recording"; }
  void LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) override {
    sent.push_back({name, valueToSum, parameters});
  }
  std::vector<Sent>& sent;
};

class FakeAttribution final : public device::AttributionSdk {
 public:
  void Start(const std::string& token, bool production) override { started = token; }
  // Answers at once, within the call, so the advertising id is known as soon as the provider has
  // asked for it.
  void RequestAdvertisingId(std::function<void(const std::string&)> onId) override {
    if (onId) onId("gps-advertising-id-123");
  }
  // Counts the polls and gives no id until a test sets one.
  std::optional<std::string> Adid() override {
    ++reads;
    return adid;
  }
  void TrackEvent(const std::string& token) override { tokens.push_back(token); }
  std::optional<std::string> started;
  std::optional<std::string> adid;
  int reads = 0;
  std::vector<std::string> tokens;
};

// Readiness is in the test's hands: Init keeps the callback without calling it, and IsInitialized
// reports the flag. Names and parameters are added together, so equal indexes belong to one event.
class FakeAppEvents final : public device::AppEventsSdk {
 public:
  void Init(std::function<void()> ready) override { onReady = std::move(ready); }
  bool IsInitialized() override { return ready; }
  void ActivateApp() override {}
  void LogAppEvent(const std::string& name, float, const engine::Json& parameters) override {
    names.push_back(name);
    params.push_back(parameters);
  }
  bool ready = false;
  std::function<void()> onReady;
  std::vector<std::string> names;
  std::vector<engine::Json> params;
};

// Answers the dependency check from a thread of its own, so tests can see whether the provider
// moves the answer to the main thread.
class FakeAnalytics final : public device::AnalyticsSdk {
 public:
  ~FakeAnalytics() override {
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // here if no test has done it.
    if (worker.joinable()) worker.join();
  }
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override {
    // The worker reads the status when it runs, so a test must set it before a provider starts the
    // check. Assigning over a thread that is still joinable would end the program too, so one
    // check has to be joined before another begins.
    worker = std::thread([this, onDone] {
      onDone(status);
      answered = true;
    });
  }
  void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
  void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& p) override {
    events.push_back({name, p});
  }
  DependencyStatus status = DependencyStatus::Available;
  std::thread worker;
  std::atomic<bool> answered{false};
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> events;
};

class TrackingTest : public testing_support::EngineTest {
 protected:
  TrackingTest() {
    VMainThreadRunner::Init();
    VMainThreadRunner::Instance();
    // The fakes go in before a provider is registered, so the providers made later in a test talk
    // to these objects. The fixture shares ownership and can inspect them afterwards.
    device::ReplaceTracking({.attribution = attribution, .appEvents = appEvents, .analytics = analytics});
  }
  // The facade with only the recording provider.
  VTrackingManager& Recorded() {
    KivSDK::VTracking::Instance().AddProvider(std::make_unique<RecordingProvider>(sent));
    return facade;
  }
  // Frames until the analytics check has been handed to the main thread.
  void SettleAnalytics() {
    // Joining first ensures that the answer has been handed over; the frames then let the main
    // thread act on it. Frames alone could run out before the worker had finished.
    if (analytics->worker.joinable()) analytics->worker.join();
    Frames(2);
  }
  // The pointers lead into the list of sent events, so another event or a clear may leave them
  // dangling. Use them before sending more.
  std::vector<const Sent*> Named(std::string_view name) const {
    std::vector<const Sent*> found;
    for (const Sent& s : sent)
      if (s.name == name) found.push_back(&s);
    return found;
  }

  std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
  std::shared_ptr<FakeAppEvents> appEvents = std::make_shared<FakeAppEvents>();
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::vector<Sent> sent;
  VTrackingManager facade;
};

}  // namespace tracking_test
