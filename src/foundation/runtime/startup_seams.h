// Desktop defaults of the services start-up calls before their own subsystems exist. Each is the one
// place its subsystem replaces: tracking writes a log line per event, the phone's notifications and
// sleep settings are logged, absent components are named and skipped.
#pragma once

#include <string>
#include <string_view>

class VTrackingManager {
 public:
  static void Init();
  static void LogEvent(std::string_view name);
  // Recorded once per install (remembered in the preferences).
  static void LogFreshEvent(std::string_view name);
};

namespace StartupSeams {

void StopNotificationPinning();
void ClearNotifications(std::string_view receiverClass);
void ScheduleNoPush();
void NeverSleep();
// A start-up step whose component is not part of this build yet.
void Absent(std::string_view what);

}  // namespace StartupSeams
