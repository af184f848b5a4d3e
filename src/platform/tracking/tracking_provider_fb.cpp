/*
 * Filters each event's parameters and either sends the event as JSON or queues it while the SDK is
 * not ready. The filter runs before queueing, so the cache holds only what would be sent.
 * OnFacebookInited replays the queue through LogEvent, the same path new events take.
 */
#include "platform/tracking/tracking_provider_fb.h"

#include <algorithm>

#include "engine/core/log.h"
#include "platform/tracking/tracking_text.h"

namespace {

struct JsonOf {
  engine::Json operator()(std::monostate) const { return nullptr; }
  engine::Json operator()(const DateTime& time) const { return TrackingDateText(time); }
  // Takes the remaining value types as they are, so numbers and booleans stay JSON numbers and
  // booleans instead of becoming text.
  template <class Plain>
  engine::Json operator()(const Plain& plain) const {
    return plain;
  }
};

engine::Json AsJson(const TrackingParams& parameters) {
  engine::Json object = engine::Json::object();
  for (const auto& [key, value] : parameters) object[key] = std::visit(JsonOf{}, value);
  return object;
}

}  // namespace

namespace KivSDK {

void VTrackingProviderFB::Init() {
  engine::Log::Info("Init tracking provider FB");
  sdk_ = device::Tracking().appEvents;
}

void VTrackingProviderFB::LogEvent(const std::string& name, float valueToSum, const TrackingParams& parameters) {
  if (name.empty()) return;
  TrackingParams kept;
  for (const auto& [key, value] : parameters) {
    // The limit counts kept parameters only: with 30 given and 3 of the first 28 skipped, the 25
    // sent come from those 28.
    if (kept.size() >= kMaxParameters) break;
    if (key.empty() || std::holds_alternative<std::monostate>(value)) continue;
    if (std::find(m_uselessParams.begin(), m_uselessParams.end(), key) != m_uselessParams.end()) continue;
    kept.emplace_back(key, value);
  }
  if (sdk_ && sdk_->IsInitialized()) {
    engine::Log::Info("Facebook tracking: " + name);
    sdk_->LogAppEvent(name, valueToSum, AsJson(kept));
    return;
  }
  // Without a ready SDK the run would keep every event: the oldest go.
  if (_cachedList.size() >= kMaxCached) {
    _cachedList.pop_front();
    if (!capLogged_) {
      capLogged_ = true;
      engine::Log::Warning("[Tracking]Facebook not ready: only the newest " + std::to_string(kMaxCached) +
                           " events are kept");
    }
  }
  _cachedList.push_back({name, valueToSum, std::move(kept)});
}

void VTrackingProviderFB::OnFacebookInited() {
  auto* provider = dynamic_cast<VTrackingProviderFB*>(VTracking::Instance().GetProvider("Facebook"));
  if (!provider) return;
  // The queue is moved out before the replay because LogEvent appends to _cachedList again if the
  // SDK still reports itself not ready, which would disturb a loop over the live queue.
  std::deque<CacheItem> items = std::move(provider->_cachedList);
  provider->_cachedList.clear();
  for (auto it = items.rbegin(); it != items.rend(); ++it) provider->LogEvent(it->name, it->valueToSum, it->dict);
}

}  // namespace KivSDK
