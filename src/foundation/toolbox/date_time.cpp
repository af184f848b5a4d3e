/*
 * Converts between tick counts and calendar fields, and between UTC and local clock readings. A
 * DateTime keeps just ticks and a kind; the date getters reduce the ticks to a day number and work
 * out the date anew on each call, while the time getters use the tick of day. Zone changes go
 * through the C library's tm in whole seconds, with the sub-second ticks carried around it and
 * added back.
 */
#include "foundation/toolbox/date_time.h"

#include <cmath>
#include <ctime>

namespace {

constexpr int64_t kEpochDays = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years start in March here, which puts the leap day last: January 1970 counts as part of 1969.
  y -= m <= 2;
  // The -399 makes the division round down for negative years, so yoe stays in 0..399.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 give 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year within the era: doe 135080
  // becomes 134991, which is year 369.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the next calendar year: day 0 gives 369 + 1600 + 1 = 1970.
  return {yoe + era * 400 + (month <= 2), month, day};
}

// Rounds down where / truncates, so FloorDiv(-1, 10) is -1 and the tick of day stays nonnegative
// for negative ticks too.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t DaysOf(int64_t ticks) { return FloorDiv(ticks, DateTime::kTicksPerDay) - kEpochDays; }
int64_t TickOfDay(int64_t ticks) { return ticks - FloorDiv(ticks, DateTime::kTicksPerDay) * DateTime::kTicksPerDay; }

DateTime FromFields(const std::tm& tm, int64_t fraction, DateTimeKind kind) {
  // tm counts years from 1900 and months from 0.
  int64_t days = DaysFromCivil(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday) + kEpochDays;
  int64_t seconds = tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec;
  return DateTime::FromTicks(days * DateTime::kTicksPerDay + seconds * DateTime::kTicksPerSecond + fraction, kind);
}

}  // namespace

// Fields are summed without a range check: hour 24 on January 31 gives February 1, 00:00.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_((DaysFromCivil(year, month, day) + kEpochDays) * kTicksPerDay +
             (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond),
      kind_(kind) {}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return FromTicks(kUnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return FromTicks(kUnixEpochTicks + std::chrono::duration_cast<TimeSpan>(since).count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return static_cast<int>(CivilFromDays(DaysOf(ticks_)).year); }
int DateTime::Month() const { return CivilFromDays(DaysOf(ticks_)).month; }
int DateTime::Day() const { return CivilFromDays(DaysOf(ticks_)).day; }
int DateTime::Hour() const { return static_cast<int>(TickOfDay(ticks_) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(TickOfDay(ticks_) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TickOfDay(ticks_) / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TickOfDay(ticks_) / 10'000 % 1000); }
// 1970-01-01 was a Thursday.
int DateTime::DayOfWeek() const { return static_cast<int>(((DaysOf(ticks_) % 7) + 11) % 7); }
DateTime DateTime::Date() const { return FromTicks(ticks_ - TickOfDay(ticks_), kind_); }

int64_t DateTime::ToUnixSeconds() const { return (ticks_ - kUnixEpochTicks) / kTicksPerSecond; }

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t sinceEpoch = ticks_ - kUnixEpochTicks;
  // Rounding down keeps fraction nonnegative: half a second before 1970 becomes second -1 plus
  // 5,000,000 ticks.
  std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, kTicksPerSecond));
  int64_t fraction = sinceEpoch - static_cast<int64_t>(seconds) * kTicksPerSecond;
  std::tm tm{};
  // On failure the reading is kept and just relabelled as local.
  if (!localtime_r(&seconds, &tm)) return FromTicks(ticks_, DateTimeKind::Local);
  return FromFields(tm, fraction, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  int64_t days = DaysOf(ticks_);
  int64_t tickOfDay = TickOfDay(ticks_);
  Civil civil = CivilFromDays(days);
  std::tm tm{};
  tm.tm_year = static_cast<int>(civil.year - 1900);
  tm.tm_mon = civil.month - 1;
  tm.tm_mday = civil.day;
  int64_t secondOfDay = tickOfDay / kTicksPerSecond;
  tm.tm_hour = static_cast<int>(secondOfDay / 3600);
  tm.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  tm.tm_sec = static_cast<int>(secondOfDay % 60);
  // A negative value lets mktime decide whether daylight saving time applies.
  tm.tm_isdst = -1;
  std::time_t seconds = std::mktime(&tm);
  if (seconds == static_cast<std::time_t>(-1)) return FromTicks(ticks_, DateTimeKind::Utc);
  return FromTicks(kUnixEpochTicks + seconds * kTicksPerSecond + tickOfDay % kTicksPerSecond, DateTimeKind::Utc);
}

// A day is a fixed 86400 seconds, even for a local reading across a daylight saving change.
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }
DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
DateTime DateTime::AddSeconds(double seconds) const {
  // Rounds to the nearest tick, so a product just below a whole tick does not come out one short.
  return FromTicks(ticks_ + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)), kind_);
}
