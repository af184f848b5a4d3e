// VTrackingManager: the one door of every analytics event. A caller takes a pooled parameter set, adds
// its own keys and hands it over with a name; the facade adds the fields every event carries, passes
// the event to the dispatcher's providers in their order and takes the set back. It owns the port's
// once-per-install rules (ITracking) and plugs in as Ports::Tracking() at start-up. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/ports/tracking_port.h"
#include "platform/tracking/tracking_dispatcher.h"

class VTrackingManager final : public ITracking {
 public:
  // A parameter set: keys in the order added, each once (a second one is refused and logged).
  class Param {
   public:
    Param& Add(std::string key, TrackingValue value);
    TrackingParams data;
  };

  // The keys the analytics SDK leaves out of every event.
  static const std::vector<std::string>& firebaseAndFbIgnoreFields();

  // Registers the providers (attribution, app events, event log, analytics, in that order).
  void Init();
  template <class T>
  T& RegisterProvider() {
    auto provider = std::make_unique<T>();
    provider->Init();
    return static_cast<T&>(KivSDK::VTracking::Instance().AddProvider(std::move(provider)));
  }

  // Events
  Param& NewParam();
  // The set goes back to the pool: the caller must not use it afterwards.
  void LogEvent(const std::string& type, Param& param, float valueToSum = 0, bool fresh = false);
  void LogEvent(const TrackingEvent& event, float valueToSum = 0, bool fresh = false) override;
  std::string UserIdForTracking() override;

  // Built once, on first use.
  const TrackingParams& commonFields();
  size_t PoolSize() const { return pool.size(); }

 private:
  void AddCommonFields(Param& param, bool fresh);

  std::vector<std::unique_ptr<Param>> pool;
  std::vector<std::unique_ptr<Param>> lent;
  std::unique_ptr<TrackingParams> common;
};
