// The feeding timers of the record: feeds per cycle, the next allowed feed and the next surprise.
#include <algorithm>
#include <climits>
#include <ctime>

#include "engine/core/log.h"
#include "foundation/clock/date_utils.h"
#include "foundation/clock/time_utils.h"
#include "gamedata/record/user_data.h"

namespace {

// What GetFeedCd answers while no feed time is set; a fixed value, not a remaining time.
constexpr int kLockedFeedCd = 10000;

// Without rules in the environment the defaults of FeedRules apply.
FeedRules Rules(const RecordEnvironment& env) { return env.rules ? env.rules->Feeding() : FeedRules{}; }

std::string LocalText(int64_t timestamp) {
  const auto local = KivSDK::TimeUtils::ToLocalDateTime(timestamp);
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss hms{local - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<long long>(hms.hours().count()), static_cast<long long>(hms.minutes().count()),
                static_cast<long long>(hms.seconds().count()));
  return text;
}

// Compares the starts of the two local days, so 23:59 and 00:01 differ though only two minutes
// apart.
bool SameLocalDate(int64_t a, int64_t b) {
  return KivSDK::TimeUtils::GetStartOfTheDay(a) == KivSDK::TimeUtils::GetStartOfTheDay(b);
}

}  // namespace

// The local midnight that begins the day the given number of days ahead: with 1, 18:30 on 10 May
// gives 00:00 on 11 May. Adding 86400 seconds per day would miss it when the clocks change.
int64_t UserData::LocalMidnightAfter(int64_t timestamp, int days) {
  using KivSDK::TimeUtils;
  timestamp = std::clamp(timestamp, TimeUtils::kMinTimestamp + 86400 * 64, TimeUtils::kMaxTimestamp - 86400 * 64);
  const time_t t = static_cast<time_t>(timestamp);
  tm local{};
  if (!localtime_r(&t, &local)) return timestamp + 86400LL * days;
  // The day may run past the month's end; mktime carries it over, so 31 January plus 1 becomes 1
  // February. The -1 in tm_isdst lets mktime work out summer time for the new date.
  local.tm_mday += days;
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_isdst = -1;
  const time_t midnight = std::mktime(&local);
  if (midnight == static_cast<time_t>(-1)) {
    // No answer from the zone rules: the wall-clock difference.
    const auto start = TimeUtils::GetStartOfTheDay(timestamp) + std::chrono::days(days);
    return timestamp + (start - TimeUtils::ToLocalDateTime(timestamp)).count();
  }
  return static_cast<int64_t>(midnight);
}

// Any nonzero nextFeedTime means feeding is already unlocked. The first unlock stores the present
// time, so the first feed is ready at once.
bool UserData::TryUnlockFeed() {
  if (Level() < Rules(env_).openLevel) return false;
  if (m_.nextFeedTime != 0) return true;
  m_.nextFeedTime = ServerTimestamp();
  MarkDirty();
  return true;
}

int UserData::GetFeedCd() const {
  if (m_.nextFeedTime <= 0) return kLockedFeedCd;
  // In 64 bits first: a far-future time stays far, never wrapping round to "ready".
  const int64_t left = m_.nextFeedTime - ServerTimestamp();
  return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
}

int UserData::GetFeedTimes() const { return Rules(env_).max - m_.feedTimes; }

void UserData::RefreshFeedTimes() {
  if (m_.nextFeedTime <= 0 || m_.feedTimes == 0) return;
  // The count belongs to the local date of nextFeedTime; once the server's date differs, it starts
  // again from zero.
  if (!SameLocalDate(ServerTimestamp(), m_.nextFeedTime)) {
    m_.feedTimes = 0;
    MarkDirty();
  }
  engine::Log::Info("feed times = " + std::to_string(m_.feedTimes) + ", cd = " + DateUtils::DurationToHMS(GetFeedCd()));
}

// Does not check the waiting time itself; callers must ask GetFeedCd first.
void UserData::FeedOnce() {
  const FeedRules rules = Rules(env_);
  m_.feedTimes += 1;
  const int64_t now = ServerTimestamp();
  if (m_.feedTimes < rules.max) {
    m_.nextFeedTime = now + rules.cd;
  } else {
    const int64_t toMidnight = LocalMidnightAfter(now, 1) - now;
    m_.feedTimes = 0;
    // The last feed of a cycle waits for midnight or the normal pause, whichever is later. With a
    // cd of 3600, a feed at 18:00 waits until 00:00, one at 23:30 until 00:30.
    m_.nextFeedTime = now + std::max<int64_t>(toMidnight, rules.cd);
  }
  engine::Log::Info("feed times = " + std::to_string(m_.feedTimes) + ", cd = " + DateUtils::DurationToHMS(GetFeedCd()) +
                    " next = " + LocalText(m_.nextFeedTime));
  MarkDirty();
}

void UserData::RefreshFeedSurpriseTime(bool isFirst) {
  const FeedRules rules = Rules(env_);
  const int days = isFirst ? rules.surpriseDayFirst : rules.surpriseDay;
  // The clamp to about a hundred years either way keeps the day sum in LocalMidnightAfter from
  // overflowing.
  m_.nextFeedSupriseTime = LocalMidnightAfter(ServerTimestamp(), std::clamp(days, -36500, 36500));
  MarkDirty();
}

// A nextFeedTime of 0 also locks feeding again, until TryUnlockFeed is called.
void UserData::DebugFeed() {
  m_.feedTimes = 0;
  m_.nextFeedTime = 0;
  m_.nextFeedSupriseTime = 0;
  MarkDirty();
}
