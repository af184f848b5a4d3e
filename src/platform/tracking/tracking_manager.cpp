/*
 * Builds the full parameter set of each analytics event and passes it to the dispatcher. A caller
 * takes a set from the pool, or hands over a plain event that is copied into one; LogEvent then
 * adds the common fields, sends the set, clears it and puts it back. Since a key already in a set
 * is refused, the order of adding decides which value wins.
 */
#include "platform/tracking/tracking_manager.h"

#include <algorithm>
#include <cstdio>

#include "device/platform_utils.h"
#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/remote/ab_test_helper.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/project_config.h"
#include "platform/tracking/tracking_provider_adjust.h"
#include "platform/tracking/tracking_provider_fb.h"
#include "platform/tracking/tracking_provider_firebase.h"
#include "platform/tracking/tracking_provider_loggly.h"

#include <sys/random.h>

namespace {

// A random GUID: 36 characters, lower-case hex in groups 8-4-4-4-12 (version 4).
std::string NewGuid() {
  unsigned char bytes[16] = {};
  size_t got = 0;
  // getrandom may deliver fewer bytes than asked for, so the loop continues from where the last
  // call stopped.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // These two lines set the version and variant bits and keep the other random bits: 0xAB in byte
  // 6 becomes 0x4B, and 0xFF in byte 8 becomes 0xBF.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  // Holds 32 hex digits, 4 hyphens and the closing zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

DateTime LocalDateTime(int64_t unixSeconds) { return DateTime::FromUnixSeconds(unixSeconds).ToLocalTime(); }

}  // namespace

VTrackingManager::Param& VTrackingManager::Param::Add(std::string key, TrackingValue value) {
  // The first value of a key stays and the later one is logged and dropped. Returning the set in
  // both cases keeps chained calls going.
  if (std::any_of(data.begin(), data.end(), [&](const auto& entry) { return entry.first == key; })) {
    engine::Log::Error("[Tracking]key \"" + key + "\" is in the set already: the second is refused");
    return *this;
  }
  data.emplace_back(std::move(key), std::move(value));
  return *this;
}

const std::vector<std::string>& VTrackingManager::firebaseAndFbIgnoreFields() {
  static const std::vector<std::string> keys = {"platform", "nation",     "deviceOsVersion", "device",     "deviceLanguage",
                                                "clientTime", "serverTime", "version",         "gameVersion"};
  return keys;
}

void VTrackingManager::Init() {
  // Fills the cache of device and build values before any provider is registered.
  commonFields();
  RegisterProvider<MyTrackingProviderAdjust>();
  RegisterProvider<KivSDK::VTrackingProviderFB>();
  RegisterProvider<VTrackingProviderLoggly>();
  RegisterProvider<KivSDK::VTrackingProviderFirebase>().SetUselessParams(firebaseAndFbIgnoreFields());
}

const TrackingParams& VTrackingManager::commonFields() {
  // Built on the first call and reused while it is set, so a device language changed later is not
  // picked up. Values that vary between events belong in AddCommonFields.
  if (!common) {
    VPlatformUtils& utils = VPlatformUtils::Instance();
    common = std::make_unique<TrackingParams>(TrackingParams{
        {"version", int32_t{ProjectConfig::VERSION_CODE}},
        {"gameVersion", ProjectConfig::APP_VERSION},
        {"env", std::string("production")},
        {"platform", utils.GetPlatform()},
        {"clientId", utils.GetUUID()},
        {"nation", utils.GetCountryCode()},
        {"deviceOsVersion", utils.GetPlatformVersion()},
        {"device", utils.GetDeviceName()},
        {"deviceLanguage", utils.GetSystemLanguage()},
    });
  }
  return *common;
}

std::string VTrackingManager::UserIdForTracking() {
  // Looked up on each call, so events switch from the device's UUID to the player's id as soon as
  // the record has one.
  if (UserData* record = VUserDataLogic::Context().record; record && !record->UserId().empty()) return record->UserId();
  return VPlatformUtils::Instance().GetUUID();
}

VTrackingManager::Param& VTrackingManager::NewParam() {
  // A set is created only when none is free, so the pool grows to the largest number lent at once.
  // Ownership moves to lent, but the object stays at its address, which keeps the returned
  // reference valid until LogEvent takes it back.
  if (pool.empty()) pool.push_back(std::make_unique<Param>());
  lent.push_back(std::move(pool.back()));
  pool.pop_back();
  lent.back()->data.clear();
  return *lent.back();
}

void VTrackingManager::AddCommonFields(Param& param, bool fresh) {
  // Add takes its arguments by value, so the cached set is copied and not emptied. A key the event
  // already carries keeps the event's value and logs an error.
  for (const auto& [key, value] : commonFields()) param.Add(key, value);
  VGlobalValues& globals = VGlobalValues::Current();
  param.Add("logId", NewGuid())
      .Add("group", int32_t{VABTestHelper::GetGroupId()})
      .Add("tableVersion", globals.TableVersion)
      .Add("playType", globals.GameState);
  // A fresh event stops here: it carries no user id, times or level, and the player's record is
  // not read for it.
  if (fresh) return;
  param.Add("userId", UserIdForTracking())
      .Add("clientTime", LocalDateTime(KivSDK::TimeUtils::LocalTimestamp()))
      .Add("serverTime", LocalDateTime(KivSDK::TimeUtils::ServerTimestamp()));
  if (UserData* record = VUserDataLogic::Context().record) param.Add("level", int32_t{record->Level()});
}

void VTrackingManager::LogEvent(const std::string& type, Param& param, float valueToSum, bool fresh) {
  engine::Log::Info("[Tracking]" + type);
  AddCommonFields(param, fresh);
  KivSDK::VTracking::Instance().LogEvent(type, valueToSum, param.data);
  // Cleared after the providers have returned, since they were only lent the data. The caller must
  // not go on using the set, because the next NewParam may hand it out again.
  param.data.clear();
  // Compared by address, as two sets can hold equal data. A set the caller made itself is not
  // found; it was sent and cleared but stays with its owner.
  auto it = std::find_if(lent.begin(), lent.end(), [&](const auto& held) { return held.get() == &param; });
  if (it == lent.end()) return;  // not a set of this pool
  // The pointer is moved out before the erase, which would otherwise destroy the set.
  pool.push_back(std::move(*it));
  lent.erase(it);
}

void VTrackingManager::LogEvent(const TrackingEvent& event, float valueToSum, bool fresh) {
  Param& param = NewParam();
  // The event's own parameters go in first, so they take precedence over common fields of the same
  // key, such as "level".
  for (const auto& [key, value] : event.parameters) param.Add(key, value);
  LogEvent(event.name, param, valueToSum, fresh);
}
