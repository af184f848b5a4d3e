/*
 * Stands in for tracking and the phone's services during start-up by writing log lines. The one
 * state it touches is the preferences, where LogFreshEvent keeps its flags, so a game context must
 * exist before that call.
 */
#include "foundation/runtime/startup_seams.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "foundation/context/game_context.h"

void VTrackingManager::Init() { engine::Log::Info("[Tracking]desktop: events go to the log"); }

void VTrackingManager::LogEvent(std::string_view name) { engine::Log::Info("[Tracking]" + std::string(name)); }

void VTrackingManager::LogFreshEvent(std::string_view name) {
  engine::Prefs& prefs = KivSDK::GameContext::Current().Prefs();
  // ITracking::LogFreshEvent reads this same key, so a name logged here stays quiet there;
  // changing the prefix would let it go out twice.
  const std::string key = "tracking.fresh." + std::string(name);
  if (prefs.GetInt(key, 0) != 0) return;
  // Set in the preferences without a save of its own.
  prefs.SetInt(key, 1);
  LogEvent(name);
}

namespace StartupSeams {

void StopNotificationPinning() { engine::Log::Info("[Platform]no pinned notification to stop"); }
void ClearNotifications(std::string_view receiverClass) {
  engine::Log::Info("[Platform]no notifications of " + std::string(receiverClass) + " to clear");
}
void ScheduleNoPush() { engine::Log::Info("[Platform]push messages: nothing scheduled on the desktop"); }
void NeverSleep() { engine::Log::Info("[Platform]screen kept awake while the game runs"); }
void Absent(std::string_view what) { engine::Log::Info("[GameRuntime]" + std::string(what) + " not in this build"); }

}  // namespace StartupSeams
