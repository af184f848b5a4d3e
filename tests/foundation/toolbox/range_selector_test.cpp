/*
 * Tests the lookup of a value by the numeric range that holds it, together with the comparers and
 * the inclusive range type. A selector is filled with Add, put in order with Sort and then queried
 * with Find, while AddAndSort does the first two at once. The comparers are checked through their
 * typed and untyped calls and as the hash and equality of a map.
 */
#include "foundation/toolbox/range_selector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "foundation/toolbox/comparers.h"
#include "foundation/toolbox/range.h"

namespace {

using Selector = DevCore::RangeSelector<int32_t, std::string>;

TEST(RangeSelectorTest, FindsTheRangeHoldingAValue) {
  Selector sorted;
  sorted.Add(1, 10, "A").Add(11, 20, "B").Add(30, 35, "C").Sort();
  Selector unsorted;
  unsorted.Add(30, 35, "C").Add(11, 20, "B").Add(1, 10, "A").Sort();
  // Both ends of a range belong to it, and values in the gaps or outside give the default, here an
  // empty string. Both selectors must agree, since sorting makes the order of adding irrelevant.
  const std::pair<int32_t, const char*> cases[] = {
      {1, "A"}, {10, "A"}, {11, "B"}, {20, "B"}, {0, ""}, {21, ""}, {29, ""}, {35, "C"}, {36, ""}};
  for (Selector* selector : {&sorted, &unsorted}) {
    for (auto [value, want] : cases) EXPECT_EQ(selector->Find(value), want) << value;
  }
}

TEST(RangeSelectorTest, DefaultReturnAnswersOutsideEveryRangeAndSurvivesClear) {
  Selector selector(8);
  EXPECT_EQ(selector.Find(3), "");
  selector.DefaultReturn = "none";
  selector.AddAndSort(8, 9, "X").AddAndSort(1, 5, "Y");
  EXPECT_EQ(selector.Find(6), "none");
  EXPECT_EQ(selector.Find(8), "X");
  // A range with its bounds the wrong way round holds nothing.
  selector.AddAndSort(15, 12, "backwards");
  EXPECT_EQ(selector.Find(13), "none");
  // Clear drops the ranges but keeps the configured default.
  selector.Clear();
  EXPECT_EQ(selector.Find(8), "none");
}

TEST(RangeSelectorTest, LocatorCanNameTheFollowingRange) {
  Selector selector;
  selector.DefaultReturn = "default";
  // The returned number is a zero-based position in sorted order, so a value found in the second
  // range is answered by the third.
  auto next = [](const int32_t&, const int32_t&, const int32_t&) { return 2; };
  selector.Add(1, 5, "first").Add(6, 9, "second", next).Sort();
  // The second range's locator names a successor that does not exist yet.
  EXPECT_EQ(selector.Find(7), "default");
  selector.Add(20, 30, "third").Sort();
  // The same locator now succeeds, because its result is resolved on each Find and not when the
  // range is added.
  EXPECT_EQ(selector.Find(7), "third");
  EXPECT_EQ(selector.Log(), "3\n[1, 5];[6, 9];[20, 30];");
}

TEST(RangeSelectorTest, SelfCheckLogsOneErrorLine) {
  engine::LogCapture log;
  bool output = engine::Log::IsOutputEnabled();
  // Keeps the expected error out of the normal output while the capture still receives it. The
  // earlier setting is restored right after the call.
  engine::Log::SetOutputEnabled(false);
  DevCore::RangeSelector<int32_t, int32_t>::Test();
  engine::Log::SetOutputEnabled(output);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(log.Contains("t:1 find:"));
  EXPECT_TRUE(log.Contains("t:1001 find:100"));
  EXPECT_TRUE(log.Contains("nofound:"));
}

TEST(ComparerTest, TypedOperations) {
  EXPECT_LT(IntComparer::Instance.Compare(-3, 2), 0);
  EXPECT_EQ(IntComparer::Instance.GetHashCode(-7), -7);
  EXPECT_EQ(UintComparer::Instance.GetHashCode(0xFFFFFFFFu), -1);
  // The upper and lower halves, 1 and 2, are folded into 3.
  EXPECT_EQ(LongComparer::Instance.GetHashCode(int64_t{0x100000002}), 3);
  EXPECT_GT(ByteComparer::Instance.Compare(uint8_t{200}, uint8_t{100}), 0);
  // The coordinates are combined by xor: 6 ^ 3 = 5.
  EXPECT_EQ(Vector2IntComparer::Instance.GetHashCode(Vector2Int{6, 3}), 5);
  EXPECT_TRUE(Vector2IntComparer::Instance.Equals(Vector2Int{1, 2}, Vector2Int{1, 2}));
  EXPECT_LT(DateTimeComparer::Instance.Compare(DateTime(2020, 1, 1), DateTime(2020, 1, 2)), 0);
  EXPECT_GT(StringComparer::Instance.Compare(std::string("b"), std::string("a")), 0);

  float nan = std::nanf("");
  // NaN sorts below numbers and level with itself, which gives sorting a consistent order. Equals
  // follows the language instead, where NaN differs from itself.
  EXPECT_LT(SingleComparer::Instance.Compare(nan, -1e30f), 0);
  EXPECT_EQ(SingleComparer::Instance.Compare(nan, nan), 0);
  EXPECT_FALSE(SingleComparer::Instance.Equals(nan, nan));
  // The two zeros compare equal although their bits differ, so they need one hash to work as the
  // same key.
  EXPECT_EQ(DoubleComparer::Instance.GetHashCode(0.0), DoubleComparer::Instance.GetHashCode(-0.0));
}

TEST(ComparerTest, UntypedOperationsCheckTheirArguments) {
  const IntComparer& c = IntComparer::Instance;
  // An empty any plays the part of null: level with another empty one, ordered before a value, and
  // hashed to 0.
  EXPECT_EQ(c.Compare(std::any{}, std::any{}), 0);
  EXPECT_LT(c.Compare(std::any{}, std::any{5}), 0);
  EXPECT_GT(c.Compare(std::any{5}, std::any{}), 0);
  EXPECT_LT(c.Compare(std::any{1}, std::any{5}), 0);
  EXPECT_TRUE(c.Equals(std::any{}, std::any{}));
  EXPECT_FALSE(c.Equals(std::any{}, std::any{1}));
  EXPECT_EQ(c.GetHashCode(std::any{}), 0);
  try {
    c.Compare(std::any{1}, std::any{std::string("1")});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "InvalidArgumentForComparison");
  }
  EXPECT_THROW(c.Equals(std::any{1.5}, std::any{1}), std::invalid_argument);
  // long is a type of its own even where it is as wide as int, and the held type must match
  // exactly.
  EXPECT_THROW(c.GetHashCode(std::any{1L}), std::invalid_argument);
}

TEST(ComparerTest, KeysAHashedMap) {
  // The adapters let a comparer's static instance serve as hash and equality. The keys (1, 2) and
  // (2, 1) share the hash 3, so only the equality keeps them apart.
  std::unordered_map<Vector2Int, int, HashBy<Vector2IntComparer>, EqualBy<Vector2IntComparer>> cells;
  cells[{1, 2}] = 3;
  cells[{2, 1}] = 4;
  EXPECT_EQ(cells.at({1, 2}), 3);
  EXPECT_EQ(cells.size(), 2u);
}

TEST(KivRangeTest, BoundsAreInclusive) {
  KivSDK::Range<int32_t> range(2, 5);
  EXPECT_TRUE(range.ContainsValue(2));
  EXPECT_TRUE(range.ContainsValue(5));
  EXPECT_FALSE(range.ContainsValue(6));
  EXPECT_EQ(range.Clamp(7), 5);
  EXPECT_EQ(range.Clamp(1), 2);
  EXPECT_EQ(range.Clamp(3), 3);
  EXPECT_TRUE(range.IsValid());
  // Bounds the wrong way round make a range invalid, though it can still be constructed.
  EXPECT_FALSE(KivSDK::Range<int32_t>(5, 2).IsValid());
  EXPECT_EQ(KivSDK::Range<float>(0.5f, 2).ToString(), "[0.5 - 2]");
}

}  // namespace
