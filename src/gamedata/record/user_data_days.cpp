// Day ids of the daily challenge: local calendar days counted from 2019-01-01.
#include <algorithm>

#include "gamedata/record/user_data.h"

namespace {
constexpr std::chrono::local_days kDailyEpoch{std::chrono::year(2019) / std::chrono::January / 1};
}

int UserData::DateToDayId(std::chrono::local_seconds date) {
  const auto days = std::chrono::floor<std::chrono::days>(date) - kDailyEpoch;
  return std::max(0, static_cast<int>(days.count()));
}

std::chrono::local_seconds UserData::DayIdToDate(int dayId) { return kDailyEpoch + std::chrono::days(dayId); }
