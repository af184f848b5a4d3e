/*
 * Turns game events into attribution tokens. LogEvent first rewrites the names of milestone
 * events, then Send looks the result up in the event map and tracks the token found; a name
 * without an entry goes no further. Init has to run first, because it fetches the SDK that Send
 * and PollAdid use. It also starts the two id requests, one ending in gpsAdid_ and the other in
 * the advert layer.
 */
#include "platform/tracking/tracking_provider_adjust.h"

#include "engine/core/log.h"
#include "foundation/core/looped_callback.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/tables/project_config.h"

namespace {

// The parameter's value as an integer, when it is one or reads as one.
std::optional<int64_t> AsInteger(const TrackingValue& value) {
  if (const auto* n = std::get_if<int32_t>(&value)) return *n;
  if (const auto* n = std::get_if<int64_t>(&value)) return *n;
  if (const auto* text = std::get_if<std::string>(&value)) {
    try {
      // The whole text must be the number: "12" gives 12, while "12a" stops after 2 of its 3
      // characters and ends as nullopt. stoll throws on text without a number or with one out of
      // range, and the catch leads to the same nullopt.
      size_t used = 0;
      const long long n = std::stoll(*text, &used);
      if (used == text->size()) return n;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

const TrackingValue* Find(const TrackingParams& parameters, std::string_view key) {
  for (const auto& [k, v] : parameters)
    if (k == key) return &v;
  return nullptr;
}

}  // namespace

namespace KivSDK {

VTrackingProviderAdjust::VTrackingProviderAdjust(std::optional<std::string> adjustToken,
                                                 std::map<std::string, std::string> eventMap)
    : m_adjustToken(std::move(adjustToken)), m_registeredEventMap(std::move(eventMap)) {}

void VTrackingProviderAdjust::Init() {
  engine::Log::Info("[Adjust]Init tracking provider Adjust");
  sdk_ = device::Tracking().attribution;
  if (!sdk_) return;
  sdk_->Start(m_adjustToken.value_or(""), true);
  // Both callbacks below hold a raw this, so each tests this token before touching a member; it
  // expires with the provider.
  std::weak_ptr<int> alive = alive_;
  sdk_->RequestAdvertisingId([this, alive](const std::string& id) {
    if (alive.expired()) return;
    gpsAdid_ = id;
    engine::Log::Info("adjust gps_adid:" + ForLog(id));
  });
  if (VTimerManager* timers = VTimerManager::Instance())
    timers->ScheduleTimedCallback(kAdidPollSeconds, [this, alive] { return alive.expired() || PollAdid(); });
}

bool VTrackingProviderAdjust::PollAdid() {
  std::optional<std::string> adid = sdk_->Adid();
  if (adid && !adid->empty()) {
    engine::Log::Info("adjust adid: " + ForLog(*adid));
    Ports::Adverts().SetAdjustId(*adid);
    return true;
  }
  // retries_ starts at 10, so nine empty polls return false and keep the timer going; the tenth
  // brings it to 0 and ends the polling.
  if (--retries_ >= 1) {
    engine::Log::Info("Adjust id is nil now, wait a moment...");
    return false;
  }
  engine::Log::Info("adjust Id is always nil after retry " + std::to_string(kAdidRetries) + " times, give up here");
  return true;
}

void VTrackingProviderAdjust::Send(const std::string& name) {
  auto token = m_registeredEventMap.find(name);
  if (token == m_registeredEventMap.end() || !sdk_) return;
  engine::Log::Warning("[Adjust] send " + name);
  sdk_->TrackEvent(token->second);
}

void VTrackingProviderAdjust::LogEvent(const std::string& name, float, const TrackingParams& parameters) {
  // The plain name stays when the level is absent or not an integer, and Send then looks up
  // "end_level" itself.
  std::string event = name;
  if (name == VTracking::EVENT_TYPE_FUNNEL_END_LEVEL)
    if (const TrackingValue* level = Find(parameters, VTracking::KEY_LEVEL))
      if (std::optional<int64_t> n = AsInteger(*level)) event = "level" + std::to_string(*n + 1) + "_achieved";
  Send(event);
}

}  // namespace KivSDK

MyTrackingProviderAdjust::MyTrackingProviderAdjust()
    : VTrackingProviderAdjust(ProjectConfig::AdjustToken(), ProjectConfig::AdjustEventMap()) {}

void MyTrackingProviderAdjust::LogEvent(const std::string& name, float, const TrackingParams& parameters) {
  std::string event = name;
  if (name == KivSDK::VTracking::EVENT_TYPE_FUNNEL_END_LEVEL) {
    // The map lookup is case-sensitive, so "Level5_Achieved" here and the base class's
    // "level5_achieved" need separate entries.
    if (const TrackingValue* level = Find(parameters, "levelId")) {
      if (std::optional<int64_t> n = AsInteger(*level)) event = "Level" + std::to_string(*n + 1) + "_Achieved";
      else engine::Log::Warning("[Adjust]end_level: \"levelId\" is not a number");
    }
  } else if (name == KivSDK::VTracking::EVENT_TYPE_BOOSTER_USE) {
    event = "use_item";
  }
  Send(event);
}
