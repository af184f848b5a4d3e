// The game configuration row: every column lands in its field, and the numbered runs answer -1
// outside their range.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

#include "gamedata/tables/table_game_config.h"
#include "gamedata/tables/table_util.h"
#include "table_set.h"

namespace table_tests {

// Builds a game configuration row in which each cell after the id holds its own column number, so
// a field read from the wrong column shows which one it got. Plain columns give the number, the
// three star ratios add .5 and the text columns start with t: column 9 becomes "9", column 43
// "43.5" and column 79 "t79". The tests load this row directly or through a whole table set, then
// compare fields, numbered getters and the first daily challenge day. Other table tests reuse it
// as a valid row to damage.
std::string GameConfigRow(int id) {
  using E = VTableGameConfigEntry;
  std::string row = std::to_string(id);
  for (int column = 1; column < E::MAX_RECORD; ++column) {
    const bool isFloat = column >= E::ID_STAR_ITEM_RATIO_1 && column <= E::ID_STAR_ITEM_RATIO_3;
    const bool isText = column == E::ID_FEED_SURPRISE_BOOSTER || column == E::ID_DAILY_CHALLENGE_FIRST_LEVEL ||
                        column == E::ID_DALIY_INTRO_WORD;
    row += "\t" + (isText ? "t" + std::to_string(column) : std::to_string(column) + (isFloat ? ".5" : ""));
  }
  return row + "\n";
}

}  // namespace table_tests

namespace {

// The row is returned after its table has gone, so the entry pointer has to keep it alive on its
// own.
VTableGameConfig::EntryPtr LoadedRow() {
  VTableGameConfig table;
  table.LoadTable(table_tests::GameConfigRow(1));
  return table.GetEntryByID(1);
}

TEST(GameConfig, EveryColumnLandsInItsField) {
  auto c = LoadedRow();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Id, 1);
  // Column 1, which happens to match the id of 1.
  EXPECT_EQ(c->LevelFile, 1);
  EXPECT_EQ(c->NewPlayerGold, 9);
  EXPECT_EQ(c->PrizeWordCoin, 27);
  EXPECT_EQ(c->DailyRewardUnlockLevel, 34);
  EXPECT_EQ(c->DailyUnlockLevel, 42);
  EXPECT_EQ(c->CollectionTipsNum, 46);
  EXPECT_EQ(c->FeedSurpriseDayFirst, 78);
  EXPECT_EQ(c->FeedSurpriseBooster, "t79");
  EXPECT_EQ(c->FeedSurpriseBoosterNum, 80);
  EXPECT_EQ(c->DailyChallengeFirstLevel, "t83");
  EXPECT_EQ(c->DaliyIntroWord, "t90");
  EXPECT_EQ(c->DecorHintGift, 103);
  EXPECT_EQ(c->DecorHintNum, 106);
  EXPECT_EQ(c->GameTipsCd, 107);
}

// Holds plain function pointers, which works because the lambdas below capture nothing.
struct RunCase {
  const char* run;
  int (*get)(const VTableGameConfigEntry&, int);
  int count;
  int firstColumn;
};

TEST(GameConfig, NumberedRunsAnswerInsideAndMinusOneOutside) {
  const RunCase runs[] = {
      {"WordScore", [](const VTableGameConfigEntry& e, int i) { return e.GetWordScoreByIndex(i); },
       VTableGameConfigEntry::WordScoreCount, 28},
      {"DocorHintWordsMax", [](const VTableGameConfigEntry& e, int i) { return e.GetDocorHintWordsMaxByIndex(i); },
       VTableGameConfigEntry::DocorHintWordsMaxCount, 104},
      {"GameTipsLv", [](const VTableGameConfigEntry& e, int i) { return e.GetGameTipsLvByIndex(i); },
       VTableGameConfigEntry::GameTipsLvCount, 108},
      {"GameTipsTimes", [](const VTableGameConfigEntry& e, int i) { return e.GetGameTipsTimesByIndex(i); },
       VTableGameConfigEntry::GameTipsTimesCount, 110},
  };
  auto c = LoadedRow();
  for (const RunCase& r : runs) {
    SCOPED_TRACE(r.run);
    // Index 0 is the first column of the run, so WordScore index 5 reads column 28 + 5 = 33.
    for (int i = 0; i < r.count; ++i) EXPECT_EQ(r.get(*c, i), r.firstColumn + i);
    EXPECT_EQ(r.get(*c, -1), -1);
    // The count is the first index past the end of the run.
    EXPECT_EQ(r.get(*c, r.count), -1);
  }
  EXPECT_EQ(VTableGameConfigEntry::WordScoreCount, 6);
  EXPECT_FLOAT_EQ(c->GetStarItemRatioByIndex(0), 43.5f);
  EXPECT_FLOAT_EQ(c->GetStarItemRatioByIndex(2), 45.5f);
  EXPECT_FLOAT_EQ(c->GetStarItemRatioByIndex(3), -1.0f);
  EXPECT_FLOAT_EQ(c->GetStarItemRatioByIndex(-1), -1.0f);
}

class GameConfigRun : public testing_support::EngineTest {};

TEST_F(GameConfigRun, TheGameReadsRowOne) {
  // A set without row 1 still loads, but there is no game configuration to read, so callers can
  // get null.
  ASSERT_TRUE(table_tests::LoadSet({{"game_config", table_tests::GameConfigRow(2)}}));
  EXPECT_EQ(VTableUtil::GameConfig(), nullptr);
  // Row 1 comes second in the text, which shows that it is found by id and not by position.
  ASSERT_TRUE(table_tests::LoadSet({{"game_config", table_tests::GameConfigRow(2) + table_tests::GameConfigRow(1)}}));
  ASSERT_NE(VTableUtil::GameConfig(), nullptr);
  EXPECT_EQ(VTableUtil::GameConfig()->Id, 1);
}

TEST_F(GameConfigRun, FirstDailyChallengeDayCountsFromTheDailyEpoch) {
  auto withDate = [](const std::string& date) {
    std::string row = table_tests::GameConfigRow(1);
    // "t83" occurs once in the row, as the cell of the first daily challenge level, so nothing
    // else is changed.
    row.replace(row.find("t83"), 3, date);
    return row;
  };
  // 1 January 2019 is day 0. The year 2020 is a leap year, so 1 March is 365 + 31 + 29 = 425. A
  // real date before the epoch gives a negative day, while text in another form, an impossible
  // date such as 30 February or an empty cell gives no day.
  const struct {
    std::string text;
    std::optional<int> day;
  } cases[] = {{"20190101", 0}, {"20190102", 1}, {"20200101", 365}, {"20200301", 425},
               {"20181231", -1}, {"2019-1-1", std::nullopt}, {"20190230", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) {
    ASSERT_TRUE(table_tests::LoadSet({{"game_config", withDate(c.text)}}));
    EXPECT_EQ(VTableUtil::Daily_challenge_first_level(), c.day) << c.text;
  }
}

}  // namespace
