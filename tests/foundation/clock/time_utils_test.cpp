/*
 * Checks how the game clock combines device uptime, device UTC time, a heartbeat reply and saved
 * preferences. A test sets the fake sources, calls Init, answers the queued request and reads the
 * timestamps. Server time comes out as a saved offset plus the uptime, so it survives changes to
 * the device's date and restarts, until a reboot sets the uptime back. An engine restart drops the
 * sources and settings, so the fixture installs them again before Init. The last tests cover date
 * arithmetic, most of it without the clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "clock_fakes.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "foundation/clock/date_utils.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/toolbox/game_utils.h"
#include "support/engine_fixture.h"

namespace {

using namespace std::chrono;
using clock_fakes::FakeDeviceClock;
using clock_fakes::FakeHttpClient;
using KivSDK::TimeType;
using KivSDK::TimeUtils;

constexpr int64_t kDeviceNow = 1700000000;  // 2023-11-14 22:13:20 UTC
constexpr int64_t kServerNow = 1700003600;  // an hour ahead of the device

class TimeUtilsTest : public testing_support::EngineTest {
 protected:
  TimeUtilsTest() {
    device_->uptimeMs = 500'000;
    // The extra 250 ms must not show in results: 1700000000.25 reads as 1700000000.
    device_->utcNow = system_clock::time_point(seconds(kDeviceNow) + 250ms);
    Sources();
    Configure();
  }

  // The clock lives in the engine's game context: a new engine needs its sources again.
  void Sources() {
    TimeUtils::SetDeviceClock(device_);
    TimeUtils::SetHttpClient(http_);
  }
  // Leaves the new run without an address or a project, for tests of that state; RestartAfter
  // calls Configure next.
  void NewRun() {
    Restart();
    Sources();
  }
  void Configure(bool production = false) {
    Eng().GetSettings().Set("account_server", "https://accounts.test");
    KivSDK::ProjectInfo& project = KivSDK::GameContext::Current().Project();
    project.ProjectId = "quill";
    project.Env = production ? "production" : "alpha";
  }
  // Moves both clocks together, as real time does; a test that needs them to disagree sets a field
  // directly.
  void Pass(seconds s) {
    device_->uptimeMs += duration_cast<milliseconds>(s).count();
    device_->utcNow += s;
  }
  // A new run of the program after `s`; the engine saved its preferences when it quit.
  void RestartAfter(seconds s, bool reboot) {
    // Saving must come first, since the new run reads its offset and uptime from the saved
    // preferences.
    Eng().GetPrefs().Save();
    NewRun();
    Configure();
    Pass(s);
    // Comes after Pass, so the reboot replaces the advanced uptime while the UTC time keeps its
    // advance. 20 s is below the 500 s saved by the earlier run.
    if (reboot) device_->uptimeMs = 20'000;
    TimeUtils::Init();
  }
  int Pref(std::string_view key) { return Eng().GetPrefs().GetInt(key); }

  std::shared_ptr<FakeDeviceClock> device_ = std::make_shared<FakeDeviceClock>();
  std::shared_ptr<FakeHttpClient> http_ = std::make_shared<FakeHttpClient>();
};

TEST_F(TimeUtilsTest, AFirstStartOfflineRunsOnTheDeviceClock) {
  TimeUtils::Init();
  ASSERT_EQ(http_->requests.size(), 1u);
  http_->Answer(false, "");
  EXPECT_EQ(TimeUtils::Type(), TimeType::LOCAL);
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kDeviceNow);
  EXPECT_EQ(TimeUtils::LocalTimestamp(), kDeviceNow);
  EXPECT_EQ(Pref("tu.suptime2"), 500);
  // With no server reached, the offset is device time minus uptime in whole seconds: 1700000000 -
  // 500 = 1699999500.
  EXPECT_EQ(Pref("tu.lastsloffset"), kDeviceNow - 500);
  // Uptime becomes 590 s, and 1699999500 + 590 gives 1700000090.
  Pass(90s);
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kDeviceNow + 90);
}

TEST_F(TimeUtilsTest, TheHeartbeatAlignsWithTheServer) {
  TimeUtils::Init();
  ASSERT_EQ(http_->requests.size(), 1u);
  EXPECT_EQ(http_->requests[0].address, "https://accounts.test/v2/misc/heartbeat");
  EXPECT_EQ(http_->requests[0].body, R"({"project_id":"quill"})");
  EXPECT_EQ(http_->requests[0].timeout, 10);
  Pass(2s);  // the reply takes two seconds
  http_->Answer(true, R"({"err_code":"OK","server_time":1700003602})");
  EXPECT_EQ(TimeUtils::Type(), TimeType::SERVER);
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kServerNow + 2);
  EXPECT_TRUE(log_.Contains("VPlatformUtils.Instance.GetSystemUpTime ()502000"));
  // 1700003602 - 502 = 1700003100, the offset an instant reply would have given, because the
  // uptime is taken when the reply arrives and not when the request leaves.
  EXPECT_EQ(Pref("tu.lastsloffset"), kServerNow + 2 - 502);
  EXPECT_EQ(Pref("tu.suptime2"), 502);

  // The player sets the device a day ahead: only the device reading moves.
  device_->utcNow += days(1);
  EXPECT_EQ(TimeUtils::LocalTimestamp(), kDeviceNow + 2 + 86400);
  // Still 1700003100 + 502: the device's date plays no part once the offset is held.
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kServerNow + 2);
}

// Covers a failed request with a good body, a missing field, broken JSON, a quoted number, 2^32
// (too big for 32 bits), an array at the root and a number in exponent form. The clock must stay
// LOCAL on device time.
TEST_F(TimeUtilsTest, RepliesWithoutAUsableTimeChangeNothing) {
  const std::pair<bool, const char*> replies[] = {
      {false, R"({"server_time":1700003600})"}, {true, R"({"err_code":"OK"})"},
      {true, "not json"},                      {true, R"({"server_time":"1700003600"})"},
      {true, R"({"server_time":4294967296})"}, {true, R"([1700003600])"},
      {true, R"({"server_time":1.7e9})"},
  };
  for (auto [ok, text] : replies) {
    SCOPED_TRACE(text);
    // Reset lets Init start over within the same engine. A pass queues one request and answers it,
    // so no reply is left over for the next case.
    TimeUtils::Reset();
    TimeUtils::Init();
    http_->Answer(ok, text);
    EXPECT_EQ(TimeUtils::Type(), TimeType::LOCAL);
    EXPECT_EQ(TimeUtils::ServerTimestamp(), kDeviceNow);
  }
}

TEST_F(TimeUtilsTest, WithoutAnAddressTheHeartbeatIsOff) {
  NewRun();  // fresh settings: no address
  TimeUtils::Init();
  // The missing address stops the request alone; the clock still starts, on device time.
  EXPECT_TRUE(http_->requests.empty());
  EXPECT_TRUE(log_.Contains("[TimeUtils] no account server address (setting \"account_server\"): heartbeat off"));
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kDeviceNow);
}

TEST_F(TimeUtilsTest, ARestartWithoutARebootKeepsTheLastOffset) {
  TimeUtils::Init();
  http_->Answer(true, R"({"server_time":1700003600})");
  device_->utcNow -= days(400);  // the device clock is wrong from now on
  RestartAfter(hours(3), false);
  http_->Answer(false, "");
  EXPECT_EQ(TimeUtils::Type(), TimeType::LOCAL);
  // Uptime grew from 500 to 11300 s, which shows no reboot, so the saved offset holds: 1700003100
  // + 11300 = 1700014400, three hours past the server's time. The device date, now 400 days
  // behind, is not used.
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kServerNow + 3 * 3600);
  EXPECT_EQ(Pref("tu.suptime2"), 500 + 3 * 3600);
  EXPECT_EQ(Pref("tu.lastsloffset"), kServerNow - 500);
}

TEST_F(TimeUtilsTest, ARebootTakesTheDeviceClockAgain) {
  TimeUtils::Init();
  http_->Answer(true, R"({"server_time":1700003600})");
  RestartAfter(hours(3), true);
  http_->Answer(false, "");
  int64_t device = kDeviceNow + 3 * 3600;
  // Uptime 20 is less than the saved 500, the sign of a reboot, so the old offset no longer fits.
  // It is rebuilt from device time, and the server's lead of an hour is lost.
  EXPECT_EQ(TimeUtils::ServerTimestamp(), device);
  EXPECT_EQ(Pref("tu.lastsloffset"), device - 20);
  EXPECT_EQ(Pref("tu.suptime2"), 20);

  // A saved offset of 0 counts as none.
  Eng().GetPrefs().SetInt("tu.lastsloffset", 0);
  RestartAfter(hours(1), false);
  // Uptime went from 20 to 3620 s, so there was no reboot; the zero alone makes Init rebuild the
  // offset. The heartbeat is still unanswered here, so the time is usable straight after Init.
  EXPECT_EQ(TimeUtils::ServerTimestamp(), device + 3600);
  EXPECT_EQ(Pref("tu.lastsloffset"), device + 3600 - 3620);
}

TEST_F(TimeUtilsTest, TestOffsetsMoveBothClocksOutsideProduction) {
  TimeUtils::Init();
  // v.tof1 counts days and v.tof2 seconds. Both are applied when the time is read, so they work
  // without another Init and stop as soon as the environment is production.
  Eng().GetPrefs().SetInt("v.tof1", 1);
  Eng().GetPrefs().SetInt("v.tof2", 30);
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kDeviceNow + 86400 + 30);
  EXPECT_EQ(TimeUtils::LocalTimestamp(), kDeviceNow + 86400 + 30);
  Configure(true);
  EXPECT_TRUE(TimeUtils::IsProduction());
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kDeviceNow);
  EXPECT_EQ(TimeUtils::LocalTimestamp(), kDeviceNow);
}

TEST_F(TimeUtilsTest, ARunIsProductionUnlessItsProjectSaysOtherwise) {
  Eng().GetPrefs().SetInt("v.tof1", 3);
  Eng().GetPrefs().Save();
  NewRun();  // nothing configured, as in a shipped build whose settings file names no environment
  Eng().GetSettings().Set("env", "");
  EXPECT_TRUE(TimeUtils::IsProduction());
  TimeUtils::Init();
  // The three days saved above are ignored: test offsets left in the preferences must not move a
  // production clock.
  EXPECT_EQ(TimeUtils::ServerTimestamp(), kDeviceNow);
  EXPECT_EQ(TimeUtils::LocalTimestamp(), kDeviceNow);
}

TEST_F(TimeUtilsTest, TheHeartbeatSendsTheProjectsId) {
  Eng().GetSettings().Set("project_id", "");  // a setting no longer decides it
  KivSDK::GameContext::Current().Project().ProjectId = "quill_mere";
  TimeUtils::Init();
  ASSERT_EQ(http_->requests.size(), 1u);
  // The id is taken from the game context when Init builds the request, so the project must be set
  // before Init.
  EXPECT_EQ(http_->requests[0].body, R"({"project_id":"quill_mere"})");
}

TEST_F(TimeUtilsTest, TheGameDayBeginsAtFiveUtc) {
  const sys_days day = 2024y / March / 10;
  struct Case {
    sys_seconds serverTime;
    sys_days gameDay;
  };
  // Five hours (18000 s) come off the server time before the day is cut: 04:59:59 becomes 23:59:59
  // on the 9th, 05:00 becomes midnight on the 10th, and 23:00 becomes 18:00 on the 10th.
  const Case cases[] = {{day + 4h + 59min + 59s, day - days(1)}, {day + 5h, day}, {day + 23h, day}};
  for (const Case& c : cases) {
    TimeUtils::Reset();
    TimeUtils::Init();
    http_->Answer(true, R"({"server_time":)" + std::to_string(c.serverTime.time_since_epoch().count()) + "}");
    EXPECT_EQ(floor<days>(DateUtils::GetNormalRefreshTime()), c.gameDay);
    EXPECT_EQ(DateUtils::GetNormalRefreshTimeStamp(), c.serverTime.time_since_epoch().count() - 18000);
  }
}

TEST(DateUtilsTest, DatesAndDurations) {
  // The hour field appears from 3600 s on and runs past 24 instead of turning into days: 90061 =
  // 25 * 3600 + 60 + 1.
  EXPECT_EQ(DateUtils::DurationToHMS(3599), "59:59");
  EXPECT_EQ(DateUtils::DurationToHMS(3600), "01:00:00");
  EXPECT_EQ(DateUtils::DurationToHMS(90061), "25:01:01");
  EXPECT_EQ(DateUtils::DurationToHMS(5), "00:05");
  EXPECT_EQ(DateUtils::TimeToDateInt(sys_days(2019y / January / 1)), 20190101);
  EXPECT_TRUE(DateUtils::IsSameDay(1700000000, 1700006399));   // 22:13 and 23:59:59 UTC
  // 1700006400 is 19676 * 86400, a UTC midnight, so the second before it belongs to the previous
  // day.
  EXPECT_FALSE(DateUtils::IsSameDay(1700006399, 1700006400));
  EXPECT_TRUE(DateUtils::Day1LessTHenDay2(1700006399, 1700006400));
  // Milliseconds are cut, not rounded: 30.9 s gives 30.
  EXPECT_EQ(DateUtils::UtcDateTimeToTimeStamp(sys_time<milliseconds>(30900ms)), 30);
}

class DurationOrDayTest : public testing_support::EngineTest {};

TEST_F(DurationOrDayTest, WholeDaysTakeTheDayText) {
  // Replaces the text table: the known id gives a pattern whose {0} takes the day count, and
  // another id comes back unchanged.
  GameUtils::SetTranslator([](std::string_view tid) { return tid == "TID_DAYS" ? std::string("{0} days") : std::string(tid); });
  // From 86400 s on, days are rounded down and the rest is dropped: 90061 gives 1 and 259199 gives
  // 2. One second short of a day still shows as a clock.
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},          {3599, "59:59"},    {86399, "23:59:59"},
      {86400, "1 days"},     {90061, "1 days"},  {3 * 86400 - 1, "2 days"},
      {400 * 86400, "400 days"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateUtils::DurationToHMSOrDay(c.seconds, "TID_DAYS"), c.text) << c.seconds;
}

TEST(DateUtilsTest, StartOfTheLocalDay) {
  const char* saved = std::getenv("TZ");
  // Copied before setenv, which may invalidate the string that getenv returned.
  std::string old = saved ? saved : "";
  setenv("TZ", "PST8", 1);  // UTC-8, no daylight saving
  // Makes the C library read TZ again. The restore at the end needs it too, or later tests would
  // run in this zone.
  tzset();
  // 2023-11-15 07:30 UTC is 23:30 on the 14th in this zone.
  int64_t t = 1700033400;
  // EXPECT, not ASSERT: a failure here must still reach the lines that restore the zone.
  EXPECT_EQ(TimeUtils::ToLocalDateTime(t), local_days(2023y / November / 14) + 23h + 30min);
  // The 14th, though t falls on the 15th in UTC: the day is cut after the shift to local time.
  EXPECT_EQ(TimeUtils::GetStartOfTheDay(t), local_seconds(local_days(2023y / November / 14)));
  if (saved) setenv("TZ", old.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
