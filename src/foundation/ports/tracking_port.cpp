/*
 * Builds the analytics events and decides which go out; they all pass through the virtual
 * LogEvent, so a tracker that overrides it receives every one. The once-only events first pass
 * FirstTime, which keeps a flag of 1 per key in the preferences of the current game context, so
 * that context must exist before those calls.
 */
#include "foundation/ports/tracking_port.h"

#include "device/platform_utils.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "foundation/context/game_context.h"

namespace {

constexpr int kLastTrackedLevel = 100;

// Levels whose start and end are also fresh events.
bool IsFreshLevel(int level) { return (level >= 1 && level <= 19) || level == 40 || level == 73; }

}  // namespace

void ITracking::LogEvent(const TrackingEvent& event, float, bool) { engine::Log::Info("[Tracking]" + event.name); }

std::string ITracking::UserIdForTracking() { return VPlatformUtils::Instance().GetUUID(); }

void ITracking::LogOne(const char* name, const char* key, TrackingValue value) {
  LogEvent({.name = name, .parameters = {{key, std::move(value)}}});
}

void ITracking::LogDailyRewardAvailable(int32_t rewardId, const std::string& reason) {
  LogEvent({.name = "daily_reward_available", .parameters = {{"rewardId", rewardId}, {"time", reason}}});
}

void ITracking::LogWordConnect(const std::string& word, int32_t hintCount, int32_t dhintCount, int32_t mhintCount) {
  LogEvent({.name = "word_connect",
            .parameters = {{"word", word}, {"hintCount", hintCount}, {"dHintCount", dhintCount},
                           {"mHintCount", mhintCount}}});
}

void ITracking::LogVideoEntry(const std::string& videoType, const std::string& videoEntry) {
  LogEvent({.name = "video_entry", .parameters = {{"videoType", videoType}, {"openType", videoEntry}}});
}

// The flag is set before the caller sends, so an event counts as sent even when its delivery fails
// later.
bool ITracking::FirstTime(const std::string& key, bool saveNow) {
  engine::Prefs& prefs = KivSDK::GameContext::Current().Prefs();
  if (prefs.GetInt(key, 0) == 1) return false;
  prefs.SetInt(key, 1);
  if (saveNow) prefs.Save();
  return true;
}

void ITracking::LogFreshEvent(const std::string& name) {
  // VTrackingManager keeps its once-only flags under this other prefix; a name it has already
  // logged is not sent again from here.
  if (KivSDK::GameContext::Current().Prefs().GetInt("tracking.fresh." + name, 0) == 1) return;
  if (FirstTime("bi.fresh." + name, true)) LogEvent({.name = "fresh_" + name}, 0, true);
}

void ITracking::LogFreshLevel(const char* flagPrefix, const char* event, const char* freshPrefix, int level) {
  // The limit is tested first, so a level above 100 leaves no flag behind. The start of level 40
  // sets "bis40", sends start_level and then fresh_start_40; level 41 sends start_level alone.
  if (level > kLastTrackedLevel || !FirstTime(flagPrefix + std::to_string(level), false)) return;
  LogEvent({.name = event, .parameters = {{"levelId", int32_t{level}}}});
  if (freshPrefix && IsFreshLevel(level)) LogFreshEvent(freshPrefix + std::to_string(level));
}

void ITracking::LogFreshLevelStart(int level) { LogFreshLevel("bis", "start_level", "start_", level); }
void ITracking::LogFreshLevelEnd(int level) { LogFreshLevel("bie", "end_level", "end_", level); }
void ITracking::LogFreshLevelContinue(int level) {
  LogFreshLevel("bi.continue_level.", "continue_level", nullptr, level);
}

void ITracking::LogFreshSpellLetter(int id, int level) {
  // Letter 3 on level 2 sends fresh_lv2_letter_3 once; letter 4, or any other level, sends
  // nothing.
  if (id <= 3 && level == 2) LogFreshEvent("lv2_letter_" + std::to_string(id));
}
