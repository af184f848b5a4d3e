// DateUtils: the game day on the server clock, and date helpers. The game day lags UTC by five hours:
// it changes at 05:00:00 UTC.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace DateUtils {

inline constexpr int UTC_5_HOURS = 5;
inline constexpr int UTC_5_SECONDS_TIME_STAMP = 18000;

// Game day
// The server time as a UTC date-time minus five hours: its date part is the game day.
std::chrono::sys_seconds GetNormalRefreshTime();
int64_t GetNormalRefreshTimeStamp();

// Dates
std::chrono::sys_seconds TimeStampToUtcDateTime(int64_t seconds);
// Both timestamps on the same UTC calendar date.
bool IsSameDay(int64_t a, int64_t b);
// The date parts as they stand, with no zone conversion.
template <class Clock, class D>
bool IsSameDay(std::chrono::time_point<Clock, D> a, std::chrono::time_point<Clock, D> b) {
  return std::chrono::floor<std::chrono::days>(a) == std::chrono::floor<std::chrono::days>(b);
}
// The first timestamp's UTC date is before the second's.
bool Day1LessTHenDay2(int64_t a, int64_t b);
// Whole seconds from 1970-01-01 00:00:00 to the date-time's clock reading, truncated toward zero.
template <class Clock, class D>
int64_t UtcDateTimeToTimeStamp(std::chrono::time_point<Clock, D> t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
// year * 10000 + month * 100 + day of the date-time's date part.
template <class Clock, class D>
int TimeToDateInt(std::chrono::time_point<Clock, D> t) {
  std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(t)};
  return int(date.year()) * 10000 + int(unsigned(date.month())) * 100 + int(unsigned(date.day()));
}

// Durations
// "mm:ss" under an hour, else "hh:mm:ss" with the hours not wrapped at 24.
std::string DurationToHMS(int64_t seconds);
// From one whole day on, the day text id translated with the number of whole days as its argument;
// under a day, DurationToHMS.
std::string DurationToHMSOrDay(int64_t seconds, std::string_view dayTextId);

}  // namespace DateUtils
