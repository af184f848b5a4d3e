/*
 * Checks the conversion between local dates and day ids: the hour is dropped, and dates before
 * 2019 give 0.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "gamedata/record/user_data.h"

namespace {

using namespace std::chrono;

local_seconds At(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
  return local_days{year(y) / month(m) / day(d)} + hours(hour) + minutes(minute);
}

TEST(UserDataDays, DayIdsCountLocalDaysFrom2019) {
  EXPECT_EQ(UserData::DateToDayId(At(2019, 1, 1)), 0);
  EXPECT_EQ(UserData::DateToDayId(At(2019, 1, 1, 23, 59)), 0);
  EXPECT_EQ(UserData::DateToDayId(At(2018, 12, 31, 12)), 0);  // never below 0
  // Five years from 2019 with one leap day give 1826, and January and February 2024 add 31 + 29,
  // so 1886.
  EXPECT_EQ(UserData::DateToDayId(At(2024, 3, 1)), 1886);
  EXPECT_EQ(UserData::DateToDayId(At(2024, 3, 1, 23, 59)), 1886);
  EXPECT_EQ(UserData::DayIdToDate(1886), At(2024, 3, 1));
  EXPECT_EQ(UserData::DateToDayId(UserData::DayIdToDate(0)), 0);
}

}  // namespace
