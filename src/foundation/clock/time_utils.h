// KivSDK::TimeUtils: the game's clock in whole seconds since 1970-01-01 UTC. It is the device's uptime
// plus an offset, so moving the device's wall clock while it runs does not move it. The offset comes
// from the account server's heartbeat (once per run), else from the offset saved at the last start
// while the device has not rebooted, else from the device's wall clock. Main thread only.
// Outside production (the run's ProjectInfo.Env, production by default) the preferences "v.tof1" (days)
// and "v.tof2" (seconds) move both readings forward for testing.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/clock/device_clock.h"
#include "foundation/clock/http_client.h"

namespace KivSDK {

enum class TimeType {
  LOCAL = 0,   // the offset is this device's estimate
  SERVER = 1,  // the offset came from the server in this run
};

class TimeUtils {
 public:
  // Preference keys (32-bit integers, 0 when absent)
  static constexpr std::string_view Key_SystemUpTime = "tu.suptime2";  // uptime seconds when the offset was taken
  static constexpr std::string_view Key_TimeGap = "tu.lastsloffset";   // the offset
  static constexpr std::string_view KEY_TIME_OFFSET_DAY = "v.tof1";
  static constexpr std::string_view KEY_TIME_OFFSET_SEC = "v.tof2";

  // Settings of the build (engine::Settings)
  static constexpr std::string_view kAccountServerSetting = "account_server";  // base address, https
  static constexpr double kHeartbeatTimeout = 10;

  static constexpr std::chrono::sys_seconds epochStart{};
  // Timestamps from stored data are taken only within years 1 to 9999 (the calendar's range); the test
  // day offset only within what 32-bit seconds can hold.
  static constexpr int64_t kMinTimestamp = -62135596800;  // 0001-01-01 00:00:00 UTC
  static constexpr int64_t kMaxTimestamp = 253402300799;  // 9999-12-31 23:59:59 UTC
  static constexpr int kMaxTestOffsetDays = 24855;
  static bool IsTimestampInRange(int64_t seconds) { return seconds >= kMinTimestamp && seconds <= kMaxTimestamp; }
  // 1970-01-01 00:00:00 as a local date-time: subtracted from a local date-time it counts local seconds.
  static constexpr std::chrono::local_seconds LocalStart{};

  // Start-up: takes the offset, then sends the heartbeat.
  static void Init();

  // Readings
  // Uptime seconds + offset (+ the test offsets outside production); read anew on every call.
  static int64_t ServerTimestamp();
  // The device's UTC wall clock (not local time, whatever the name says), moved by the test offsets
  // outside production.
  static int64_t LocalTimestamp();
  static TimeType Type();
  static bool IsProduction();

  // Conversions
  static std::chrono::sys_seconds ToDateTime(int64_t seconds);
  // The same instant as the device's local date and time; a timestamp beyond the calendar's range is
  // taken at its nearest end.
  static std::chrono::local_seconds ToLocalDateTime(int64_t seconds);
  // 00:00:00 of the timestamp's local calendar date.
  static std::chrono::local_seconds GetStartOfTheDay(int64_t seconds);

  // Sources: the device clocks (the system's by default) and the HTTP client (none by default: no
  // heartbeat), kept in the run's game context like the rest of the clock. Reset returns the clock to
  // its state before Init, as a new process would see it.
  static void SetDeviceClock(std::shared_ptr<IDeviceClock> clock);
  static void SetHttpClient(std::shared_ptr<IHttpClient> client);
  static void Reset();

 private:
  static void ReadTimeGap();
  static void SyncWithServer();
  static void OnHeartbeat(bool ok, const std::string& text);
  static void SyncTime(int64_t serverSeconds);
  static void SaveTimeGap(int64_t uptimeSeconds);
  static int64_t UptimeSeconds();
  static int64_t TestOffsetSeconds();
  static int TestOffsetDays();
};

}  // namespace KivSDK
