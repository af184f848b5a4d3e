// Calendar dates and times as 100 ns ticks since 0001-01-01 00:00:00, marked as UTC, local or
// unspecified. Time zones come from the C library (localtime_r, mktime), so the process's TZ applies.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

enum class DateTimeKind { Unspecified, Utc, Local };

// A length of time in ticks.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // Ticks of 1970-01-01 00:00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // Construction
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  static constexpr DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
    DateTime t;
    t.ticks_ = ticks;
    t.kind_ = kind;
    return t;
  }
  // Whole seconds since 1970-01-01 00:00:00 as a UTC date-time.
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime UtcNow();
  static DateTime Now();

  // Calendar fields, read from the clock reading as it stands (no zone conversion)
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 for Sunday to 6 for Saturday.
  int DayOfWeek() const;
  // The same day at 00:00:00, same kind.
  DateTime Date() const;
  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  // Whole seconds from 1970-01-01 00:00:00 to this clock reading, truncated toward zero.
  int64_t ToUnixSeconds() const;

  // Time zones. A local date-time stays as it is under ToLocalTime, a UTC one under ToUniversalTime;
  // an unspecified one is taken as the other side.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // Arithmetic keeps the kind; comparisons look at the ticks alone.
  DateTime operator+(TimeSpan span) const { return FromTicks(ticks_ + span.count(), kind_); }
  DateTime operator-(TimeSpan span) const { return FromTicks(ticks_ - span.count(), kind_); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddSeconds(double seconds) const;
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};
