/*
 * Pins down how a weighted pool maps a drawn number to an item. Items pushed into the pool become
 * drawable after Prepare, which lays them out as adjoining ranges in ascending weight, and a draw
 * picks the range that holds the hit. Most tests replace the pool's generator with a scripted one,
 * so each hit is chosen by hand and the upper bound asked for reveals the total weight at that
 * moment. The last test uses a seeded generator and checks frequencies instead.
 */
#include "foundation/toolbox/weight_pool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scripted_random.h"

namespace {

using Pool = DevCore::WeightPool<std::string>;

// A pool of "one", "two" and "three" with weights 1, 2 and 3, pushed out of order, whose draws are
// the given hits.
struct WeightPoolTest : ::testing::Test {
  Pool pool = Pool::Gen();
  // Borrowed from the pool, which owns the generator; it is valid until the next Script call
  // replaces that generator.
  ScriptedRandom* random = nullptr;

  // Takes the raw pointer before the generator moves into the pool, so a test can still read the
  // bounds it recorded.
  void Script(std::deque<int32_t> hits) {
    auto scripted = std::make_unique<ScriptedRandom>(std::move(hits));
    random = scripted.get();
    pool.RandomGen = std::move(scripted);
  }
  void Fill() { pool.PushItem("three", 3).PushItem("one", 1).PushItem("two", 2).Prepare(); }
  // Folds both results into one string. Since found starts as "unset", an expected "fail:" also
  // proves that a failed draw overwrites the output with an empty string.
  std::string Draw(bool discard) {
    std::string found = "unset";
    bool ok = pool.Random(discard, found);
    return ok ? found : "fail:" + found;
  }
};

TEST_F(WeightPoolTest, HitsFallIntoAscendingWeightRanges) {
  Fill();
  // Ranges [0,1) one, [1,3) two, [3,6) three.
  const std::pair<int32_t, const char*> cases[] = {{0, "one"}, {1, "two"}, {2, "two"},
                                                   {3, "three"}, {5, "three"}};
  for (auto [hit, want] : cases) {
    // A fresh generator per case restarts the record, so Asked holds just this draw's bound, 1 + 2
    // + 3 = 6.
    Script({hit});
    EXPECT_EQ(Draw(false), want) << "hit " << hit;
    EXPECT_EQ(random->Asked(), std::vector<int32_t>{6});
  }
  EXPECT_EQ(pool.PoolCount(), 3);
  EXPECT_FALSE(pool.IsDiscarded());
}

TEST_F(WeightPoolTest, DiscardShiftsLaterRangesAndPrepareRestoresThem) {
  Fill();
  // Hit 1 first lands in two's range [1,3). With two gone, the same hit 1 lands in three's range,
  // which has moved down to [1,4).
  Script({1, 1, 0, 3, 0, 0, 0});
  EXPECT_EQ(Draw(true), "two");
  EXPECT_TRUE(pool.IsDiscarded());
  // Now [0,1) one and [1,4) three, total 4.
  EXPECT_EQ(Draw(false), "three");
  EXPECT_EQ(Draw(false), "one");
  EXPECT_EQ(Draw(false), "three");
  // The bound drops from 6 to 4 after the discard and stays there, because draws that don't
  // discard leave the total alone.
  EXPECT_EQ(random->Asked(), (std::vector<int32_t>{6, 4, 4, 4}));
  EXPECT_EQ(Draw(true), "one");
  EXPECT_EQ(Draw(true), "three");
  EXPECT_EQ(pool.PoolCount(), 0);
  EXPECT_EQ(Draw(true), "fail:");

  pool.Prepare();
  EXPECT_EQ(pool.PoolCount(), 3);
  Script({3});
  EXPECT_EQ(Draw(false), "three");
  EXPECT_EQ(random->Asked(), std::vector<int32_t>{6});
}

TEST_F(WeightPoolTest, DrawsFailUntilPrepared) {
  pool.PushItem("one", 1);
  // The flag is also true for a pool that has been pushed to but not yet prepared, not just after
  // a discard.
  EXPECT_TRUE(pool.IsDiscarded());
  EXPECT_EQ(Draw(false), "fail:");

  // An item pushed after Prepare waits for the next one. Until then "one" is the whole pool, so
  // discarding it makes the next draw fail although "late" has been pushed.
  pool.Prepare().PushItem("late", 5);
  Script({0});
  EXPECT_EQ(Draw(true), "one");
  EXPECT_EQ(Draw(false), "fail:");
  pool.Prepare();
  // Both items are back with ranges [0,1) and [1,6), so hit 1 gives "late".
  Script({1});
  EXPECT_EQ(Draw(false), "late");
}

TEST_F(WeightPoolTest, RefusedWeightsLeaveNothingToDraw) {
  pool.PushItem("zero", 0).PushItem("negative", -3).Prepare();
  EXPECT_EQ(pool.OriginPoolCount(), 0);
  EXPECT_EQ(Draw(false), "fail:");
  EXPECT_EQ(Pool::Gen().Prepare().PoolCount(), 0);
}

TEST_F(WeightPoolTest, ClearEmptiesEverything) {
  Fill();
  pool.Clear();
  EXPECT_EQ(pool.OriginPoolCount(), 0);
  EXPECT_EQ(pool.PoolCount(), 0);
  EXPECT_EQ(Draw(false), "fail:");
}

TEST(WeightPoolUniqueTest, PlainPoolKeepsDuplicatesUniquePoolMergesThem) {
  auto plain = DevCore::WeightPool<int32_t>::Gen();
  plain.PushItem(7, 2).PushItem(7, 2).Prepare();
  EXPECT_FALSE(plain.IsUnique());
  EXPECT_EQ(plain.OriginPoolCount(), 2);
  int32_t found = 0;
  plain.RandomGen = std::make_unique<ScriptedRandom>(std::deque<int32_t>{0, 0});
  // Two separate entries of 7 allow two discarding draws; had they been merged, the second would
  // fail.
  EXPECT_TRUE(plain.Random(true, found));
  EXPECT_TRUE(plain.Random(true, found));
  EXPECT_EQ(found, 7);

  auto unique = DevCore::WeightPool<int32_t>::GenUnique(&IntComparer::Instance);
  unique.PushItem(7, 2).PushItem(1, 1).PushItem(7, 3).Prepare();
  EXPECT_TRUE(unique.IsUnique());
  EXPECT_EQ(unique.OriginPoolCount(), 2);
  // The repeated push adds up, 2 + 3 = 5. The flag picks the list: true asks what can still be
  // drawn, false what was pushed.
  EXPECT_EQ(unique.GetWeight(7, true), 5);
  EXPECT_EQ(unique.GetWeight(7, false), 5);
  // [0,1) is 1 and [1,6) the merged 7.
  auto scripted = std::make_unique<ScriptedRandom>(std::deque<int32_t>{5, 0});
  ScriptedRandom* random = scripted.get();
  unique.RandomGen = std::move(scripted);
  EXPECT_TRUE(unique.Random(true, found));
  EXPECT_EQ(found, 7);
  EXPECT_EQ(random->Asked(), std::vector<int32_t>{6});
}

TEST(WeightPoolWeightTest, GetWeightAnswersMinusOneForAbsentItems) {
  auto pool = DevCore::WeightPool<int32_t>::Gen();
  pool.PushItem(1, 10).PushItem(2, 20).Prepare();
  auto equal = [](const int32_t& a, const int32_t& b) { return a == b; };
  EXPECT_EQ(pool.GetWeight(2, true, equal), 20);
  EXPECT_EQ(pool.GetWeight(9, false, equal), -1);
  EXPECT_EQ(pool.GetWeight([](const int32_t& item) { return item > 1; }, false), 20);
  // A scan needs a comparer; without one it finds nothing rather than failing.
  EXPECT_EQ(pool.GetWeight(2, true), -1);

  auto unique = DevCore::WeightPool<int32_t>::GenUnique();
  unique.PushItem(1, 10).PushItem(2, 20).Prepare();
  EXPECT_EQ(unique.GetWeight(2, true), 20);
  EXPECT_EQ(unique.GetWeight(3, true), -1);
  // Hit 0 falls into item 1's range [0,10), so item 1 is the one discarded. It then answers -1
  // from the runtime list but still 10 from the original one.
  unique.RandomGen = std::make_unique<ScriptedRandom>(std::deque<int32_t>{0});
  int32_t found = 0;
  unique.Random(true, found);
  // After a discard the runtime list is scanned, so the comparer matters again.
  EXPECT_EQ(unique.GetWeight(2, true, equal), 20);
  EXPECT_EQ(unique.GetWeight(1, true, equal), -1);
  EXPECT_EQ(unique.GetWeight(1, false), 10);
}

TEST(WeightPoolFrequencyTest, SeededDrawsFollowTheWeights) {
  auto pool = DevCore::WeightPool<int32_t>::Gen();
  pool.RandomGen = std::make_unique<SeededRandom>(12345);
  pool.PushItem(0, 1).PushItem(1, 3).Prepare();
  std::map<int32_t, int> counts;
  for (int i = 0; i < 4000; ++i) {
    int32_t found = -1;
    ASSERT_TRUE(pool.Random(false, found));
    ++counts[found];
  }
  // Weight 3 of 4 predicts 3000 hits in 4000 draws. The tolerance of 120 is over four standard
  // deviations (about 27 each), and the fixed seed makes the run repeatable.
  EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);
  DevCore::WeightPool<int32_t>::Test();
}

}  // namespace
