/*
 * Checks how praise words are drawn by weight, using small tables written in the tests, and then
 * reads a few values of the puzzle config from the game's own content tables. A picker test turns
 * tab-separated rows into a table and hands it to a picker together with a seeded random source.
 * Draws are compared as sets or counts, so the expectations don't depend on the order in which a
 * seed yields the words.
 */
#include <gtest/gtest.h>

#include <map>

#include "gamedata/tables/table_manager.h"
#include "puzzle/model/game_random.h"
#include "puzzle/model/praise_words.h"
#include "puzzle/model/table_puzzle_config.h"
#include "support/engine_fixture.h"

namespace {

// Rows of "word_praise": id, name, title, weight, advanced.
VTableWordPraise PraiseTable(const std::string& rows) {
  VTableWordPraise table;
  table.LoadTable(rows);
  return table;
}

TEST(PraiseWordsPickerTest, NoRepeatUntilThePoolIsUsedUp) {
  const VTableWordPraise table = PraiseTable(
      "1\ta\tgreat\t10\t1\n2\tb\tsuper\t30\t1\n3\tc\tnice\t20\t0\n4\td\tunused\t0\t0\n5\te\tbroken\t-5\t0\n"
      "6\tf\todd\t10\t2\n");
  GameRandom random(7);
  PraiseWordsPicker picker(table, random);
  std::set<std::string> firstTwo{*picker.PickOneWord(false, true), *picker.PickOneWord(false, true)};
  // Had the second draw repeated the first, the set would hold one word. The row "odd" has 2 in
  // the advanced column and stays out of this pool.
  EXPECT_EQ(firstTwo, (std::set<std::string>{"great", "super"}));
  EXPECT_TRUE(picker.PickOneWord(false, true)) << "a used-up pool starts again";
  // "nice" is alone in this pool, so each draw uses the pool up and the next has to start it
  // again.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(picker.PickOneWord(false, false), "nice") << "weights of 0 or below never draw";

  PraiseWordsPicker all(table, random);
  std::set<std::string> drawn;
  for (int i = 0; i < 4; ++i) drawn.insert(*all.PickOneWord(true, false));
  // With true as the first argument the advanced column no longer matters, so even "odd" joins,
  // while the weights 0 and -5 still keep their rows out.
  EXPECT_EQ(drawn, (std::set<std::string>{"great", "super", "nice", "odd"}));
  EXPECT_EQ(all.advancedPickedWords.size(), 4u) << "the all pool records in the advanced set";
  EXPECT_TRUE(all.commonPickedWords.empty());
}

TEST(PraiseWordsPickerTest, EmptyPoolsAndWeights) {
  // Two ways to be empty: the advanced pool has rows without a positive weight, the common pool
  // has no rows.
  const VTableWordPraise none = PraiseTable("1\ta\tzero\t0\t1\n2\tb\tnegative\t-1\t1\n");
  GameRandom random(1);
  PraiseWordsPicker picker(none, random);
  EXPECT_EQ(picker.PickOneWord(false, true), std::nullopt);
  EXPECT_EQ(picker.PickOneWord(false, false), std::nullopt);

  const VTableWordPraise weighted = PraiseTable("1\ta\trare\t10\t0\n2\tb\toften\t90\t0\n");
  std::map<std::string, int> counts;
  for (int i = 0; i < 400; ++i) {
    // One shared picker would alternate through the pool and give 200 of each word. With a new one
    // per draw, weight 10 of 100 should win about 40 of 400.
    PraiseWordsPicker fresh(weighted, random);
    ++counts[*fresh.PickOneWord(false, false)];
  }
  EXPECT_GT(counts["rare"], 15);
  EXPECT_LT(counts["rare"], 70) << "draws follow the weights";
}

class ShippedTablesTest : public testing_support::EngineTest {};

TEST_F(ShippedTablesTest, PuzzleConfigReadsTheContentTables) {
  VTableManager& tables = VTableManager::Instance();
  ASSERT_TRUE(tables.LoadTables(VTableManager::ResourceProvider(0))) << tables.LastError();
  TablePuzzleConfig config(tables);
  EXPECT_GT(config.MaxLevelID(), 0);
  EXPECT_GT(config.MasterLevelMax(), config.MasterLevelMin());
  EXPECT_EQ(config.GetWordScoreByIndex(6), -1);
  EXPECT_EQ(config.GetItemTypeById("coin"), ItemType::COIN);
  EXPECT_EQ(config.GetItemTypeById("shuffle"), ItemType::SHUFFLE);
  EXPECT_EQ(config.GetSectionIdByLevel(1), 1);
}

}  // namespace
