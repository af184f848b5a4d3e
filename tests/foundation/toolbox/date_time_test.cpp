/*
 * Checks DateTime's calendar fields, tick arithmetic and zone conversions against known instants.
 * The fixture pins the C library's zone before a test body runs and puts the earlier one back
 * afterwards. Expected local values therefore hold on a machine in another zone, and later tests
 * in the process are not disturbed.
 */
#include "foundation/toolbox/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>


namespace {

// Runs the test in a fixed zone: eight hours east of UTC, no daylight saving.
struct DateTimeTest : ::testing::Test {
  std::optional<std::string> savedZone;
  DateTimeTest() {
    // Copied before setenv below, which may invalidate getenv's pointer. An unset TZ leaves the
    // optional empty, so the destructor can tell it from an empty value.
    if (const char* zone = std::getenv("TZ")) savedZone = zone;
    // POSIX counts the offset westward, so -8 means eight hours ahead of UTC.
    setenv("TZ", "XST-8", 1);
    tzset();
  }
  ~DateTimeTest() override {
    if (savedZone) {
      setenv("TZ", savedZone->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
};

TEST_F(DateTimeTest, CalendarFieldsFromTicks) {
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
  EXPECT_EQ(DateTime().Year(), 1);
  DateTime t = DateTime::FromUnixSeconds(1709210096);  // 2024-02-29 12:34:56 UTC, a Thursday
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 12);
  EXPECT_EQ(t.Minute(), 34);
  EXPECT_EQ(t.Second(), 56);
  EXPECT_EQ(t.DayOfWeek(), 4);
  EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(t.ToUnixSeconds(), 1709210096);
  EXPECT_EQ(t.AddDays(1).Month(), 3);
  EXPECT_EQ((t.AddHours(-12.5) - t).count(), -12.5 * 3600 * DateTime::kTicksPerSecond);
  // One second before the epoch is -1, neither clamped to 0 nor wrapped.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).ToUnixSeconds(), -1);
}

TEST_F(DateTimeTest, ZonesComeFromTheCLibrary) {
  DateTime utc(2023, 12, 31, 20, 30, 0, DateTimeKind::Utc);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  // 20:30 plus eight hours carries through day, month and year.
  EXPECT_EQ(local, DateTime(2024, 1, 1, 4, 30, 0));
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToLocalTime(), local);
  EXPECT_EQ(utc.ToUniversalTime().Kind(), DateTimeKind::Utc);
  // Subtraction works on raw ticks without aligning the kinds; the minute of slack covers the two
  // separate clock reads.
  EXPECT_LE(std::abs((DateTime::Now() - DateTime::UtcNow()).count() - 8 * 3600 * DateTime::kTicksPerSecond),
            60 * DateTime::kTicksPerSecond);
}

}  // namespace
