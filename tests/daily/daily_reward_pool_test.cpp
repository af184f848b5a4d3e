// The chest draw of "login_chest": weights decide the slot (0 or less never drawn), several ids merge
// by item type, an all-zero chest and an unknown id yield (COIN, 0).
#include "daily/reward/daily_reward_pool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "gamedata/tables/table_manager.h"
#include "support/engine_fixture.h"

namespace {

using VDailyRewardLogic::DailyRewardPool;
using Item = DailyRewardPool::Item;

class DailyRewardPoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    VTableManager::TextProvider shipped = VTableManager::ResourceProvider(0);
    // The provider swaps in four small chests for one key and hands the other keys to the shipped
    // tables, so the pool runs on known weights while the rest of the data is real.
    ASSERT_TRUE(VTableManager::Instance().LoadTables([shipped](std::string_view key) {
      if (key != "login_chest") return shipped(key);
      return std::string(
          "1\tweights 1 0 3\tcoin\t20\t1\trandom_hint\t1\t0\tblasting\t2\t3\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\n"
          "2\tall zero\tcoin\t20\t0\trandom_hint\t1\t-1\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\n"
          "3\tcoins\tcoin\t30\t5\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\n"
          "4\thint\trandom_hint\t2\t5\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\t\t0\t0\n");
    }));
  }
};

TEST_F(DailyRewardPoolTest, WeightsOneZeroThreeOverSeededDraws) {
  std::map<ItemType, int> drawn;
  constexpr int kDraws = 4000;
  const int ids[] = {1};
  // The loop index is the seed, so the same 4000 draws are made on each run. Weights 1, 0 and 3
  // add up to 4: about 1000 coins and 3000 blasting are expected, and each may be 200 off.
  for (int seed = 0; seed < kDraws; ++seed) {
    std::vector<Item> items = DailyRewardPool::GetRewardConfig(ids, seed);
    ASSERT_EQ(items.size(), 1u);
    ++drawn[items[0].type];
  }
  EXPECT_EQ(drawn.count(ItemType::RANDOM_HINT), 0u);  // weight 0: never
  EXPECT_NEAR(drawn[ItemType::COIN], kDraws / 4, kDraws / 20);
  EXPECT_NEAR(drawn[ItemType::BLASTING], kDraws * 3 / 4, kDraws / 20);
}

TEST_F(DailyRewardPoolTest, MergesByTypeAndYieldsNothingWithoutWeightsOrRow) {
  struct Case {
    std::vector<int> ids;
    std::vector<Item> expected;
  };
  // These calls pass no seed, so each chest used here has at most one slot with a positive weight
  // and the result cannot vary. Merging adds the amounts, 30 + 30 = 60 for {3, 3}, and keeps the
  // order in which the types first appear. No ids at all give an empty list, unlike a chest that
  // yields nothing.
  for (const Case& c : {
           Case{{}, {}},
           Case{{3, 3}, {{ItemType::COIN, 60}}},
           Case{{3, 4, 3}, {{ItemType::COIN, 60}, {ItemType::RANDOM_HINT, 2}}},
           Case{{2}, {{ItemType::COIN, 0}}},   // every weight 0 or less
           Case{{99}, {{ItemType::COIN, 0}}},  // no such chest: logged
       }) {
    SCOPED_TRACE(testing::PrintToString(c.ids));
    EXPECT_EQ(DailyRewardPool::GetRewardConfig(c.ids), c.expected);
  }
  EXPECT_TRUE(log_.Contains("no \"login_chest\" row 99"));
}

}  // namespace
