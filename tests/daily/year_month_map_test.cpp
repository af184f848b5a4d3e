// The year-month day set: masks (day 31 is the sign bit), removal keeping an empty month, merging,
// equality and the saved array, with a damaged element skipped.
#include <gtest/gtest.h>

#include "daily/year_month_map.h"
#include "support/engine_fixture.h"

namespace {

using namespace std::chrono;

// Builds days at local midnight, puts them into VYearMonthMap sets and checks what the sets hold
// after adding, removing, merging and loading. Months() exposes the stored mask of a month, so the
// tests can tell an empty month from an absent one. The second test feeds hand-written JSON and
// key texts to the same loading and parsing code.
local_seconds Day(int y, unsigned m, unsigned d) { return local_seconds{local_days{year(y) / month(m) / day(d)}}; }

class YearMonthMap : public testing_support::EngineTest {};

TEST_F(YearMonthMap, MasksRoundTripAndCompare) {
  VYearMonthMap set;
  EXPECT_TRUE(set.Add(Day(2024, 3, 31)));
  EXPECT_FALSE(set.Add(Day(2024, 3, 31)));
  EXPECT_LT(set.Months().at({2024, 3}), 0) << "day 31 sets the sign bit";
  EXPECT_TRUE(set.Add(Day(2024, 4, 1)));
  const VYearMonthMap loaded = VYearMonthMap::Create(set.SaveToJson());
  EXPECT_TRUE(loaded.Equals(set));
  EXPECT_TRUE(loaded.Contains(Day(2024, 3, 31)));
  EXPECT_FALSE(loaded.Contains(Day(2024, 3, 30)));

  VYearMonthMap other;
  other.Add(Day(2024, 3, 31));
  other.Add(Day(2024, 4, 1));
  other.Add(Day(2024, 5, 2));
  EXPECT_TRUE(other.Remove(Day(2024, 5, 2)));
  EXPECT_FALSE(other.Remove(Day(2024, 5, 2)));
  EXPECT_EQ(other.Months().at({2024, 5}), 0) << "the emptied month stays";
  EXPECT_FALSE(other.Equals(set)) << "same dates, one more (empty) month";
  // Merging a set with itself must change nothing.
  EXPECT_TRUE(VYearMonthMap::Merge(set, set).Equals(set));
  EXPECT_TRUE(VYearMonthMap::Merge(set, other).Contains(Day(2024, 4, 1)));
  EXPECT_TRUE(VYearMonthMap::Test());
}

TEST_F(YearMonthMap, DamagedElementsAndKeys) {
  // The second element has text for a month and the third is too short; loading goes on past both.
  // The two good ones share a month: joined, 6 and 8 would give 14, so the 8 below shows
  // replacement.
  const VYearMonthMap set = VYearMonthMap::Create(engine::Json::parse(R"([[2024,3,6],[2024,"x",2],[1],[2024,3,8]])"));
  EXPECT_EQ(set.Months().size(), 1u);
  EXPECT_EQ(set.Months().at({2024, 3}), 8) << "a later element replaces an earlier one";
  EXPECT_TRUE(log_.Contains("skipped the element"));
  VYearMonthMap::YearMonth key;
  EXPECT_TRUE(VYearMonthMap::YearMonth::Parse("2024.3", key));
  EXPECT_EQ(key.ToString(), "2024.3");
  for (const char* bad : {"", "2024", "2024.3.1", "a.3", "2024."}) {
    EXPECT_FALSE(VYearMonthMap::YearMonth::Parse(bad, key)) << bad;
    // The key held 2024.3 from the successful parse, so a year of 0 shows that a failed parse
    // resets it.
    EXPECT_EQ(key.Year, 0);
  }
}

}  // namespace
