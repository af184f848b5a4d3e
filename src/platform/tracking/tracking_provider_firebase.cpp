/*
 * Forwards events to the analytics SDK once its dependency check has succeeded. Init starts the
 * check, its answer is passed from the SDK's thread to the main thread, and OnDependencies opens
 * the gate that LogEvent tests. There is no queue, so events logged before that are lost.
 */
#include "platform/tracking/tracking_provider_firebase.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/core/main_thread_runner.h"
#include "platform/firebase_events.h"
#include "platform/tracking/tracking_text.h"

namespace KivSDK {

void VTrackingProviderFirebase::Init() {
  engine::Log::Info("Init tracking provider Firebase");
  sdk_ = device::Tracking().analytics;
  if (!sdk_) return;
  std::weak_ptr<int> alive = alive_;
  const uint64_t run = engine::Engine::Current().RunId();
  sdk_->CheckAndFixDependenciesAsync([this, alive, run](device::AnalyticsSdk::DependencyStatus status) {
    // On the SDK's thread: only the hand-over happens here.
    VMainThreadRunner::CallInMainThread([this, alive, run, status] {
      // The answer may arrive after the provider is destroyed or the engine has started another
      // run; the run id tells such a late answer from a current one.
      engine::Engine* current = engine::Engine::TryCurrent();
      if (alive.expired() || !current || current->RunId() != run) return;
      OnDependencies(status);
    });
  });
}

void VTrackingProviderFirebase::OnDependencies(device::AnalyticsSdk::DependencyStatus status) {
  if (status == device::AnalyticsSdk::DependencyStatus::Available) m_initialized = true;
  else
    engine::Log::Warning(std::string("Could not resolve all Firebase dependencies: ") +
                       device::AnalyticsSdk::StatusName(status));
  // Runs for both answers, so listeners to the report learn of a failure too.
  engine::Log::Info("Firebase Init complete in firebase tracking provider");
  FireBaseInitCompleteEvent::Report(m_initialized);
}

void VTrackingProviderFirebase::LogEvent(const std::string& name, float, const TrackingParams& parameters) {
  if (!m_initialized || !sdk_) return;
  const std::string event = "v_" + name;
  // Only an event that came without parameters takes this short form; one whose keys are all
  // filtered out goes with an empty list.
  if (parameters.empty()) return sdk_->LogEvent(event);
  std::vector<std::pair<std::string, std::string>> list;
  list.reserve(parameters.size());
  for (const auto& [key, value] : parameters) {
    if (!key.empty() && std::find(m_uselessParams.begin(), m_uselessParams.end(), key) != m_uselessParams.end())
      continue;
    list.emplace_back(key, TrackingText(value));
  }
  sdk_->LogEvent(event, list);
}

}  // namespace KivSDK
