#include <gtest/gtest.h>

#include <map>

#include "puzzle/model/game_random.h"
#include "puzzle/model/praise_words.h"
#include "puzzle_fakes.h"

namespace {

using puzzle_test::MakeBooster;

TEST(BoosterQueries, RowsByIdTypeAndItem) {
  puzzle_test::FakeBoosters table;
  for (auto [id, fn] : std::vector<std::pair<const char*, int>>{
           {"random_hint", 1}, {"designated_hint", 2}, {"multi_hint", 3}, {"pre_bonus_words", 4},
           {"shuffle", 5}, {"blasting", 7}, {"decor_bird", 6}})
    table.rows.push_back(MakeBooster(id, fn));
  table.rows[0].AwardName = {"first", "second"};
  using booster_queries::GetBoosterByType;
  EXPECT_EQ(booster_queries::GetEntryByID(table, "shuffle"), &table.rows[4]);
  EXPECT_EQ(booster_queries::GetEntryByID(table, "nope"), nullptr);
  for (ItemType t : {ItemType::RANDOM_HINT, ItemType::POINT_HINT, ItemType::MULTI_HINT, ItemType::PRE_BONUS,
                     ItemType::SHUFFLE, ItemType::BLASTING})
    EXPECT_EQ(GetBoosterByType(table, t)->FunctionId, static_cast<int>(t));
  EXPECT_EQ(GetBoosterByType(table, ItemType::DECOR), nullptr) << "decoration boosters come from the chapter";
  EXPECT_EQ(booster_queries::GetItemTypeById(table, "coin"), 0);
  EXPECT_EQ(booster_queries::GetItemTypeById(table, "decor_bird"), 6);
  EXPECT_EQ(booster_queries::GetItemTypeById(table, "nope"), -1);
  EXPECT_EQ(table.rows[0].GetAwardNameByIndex(1), "second");
  EXPECT_EQ(table.rows[0].GetAwardNameByIndex(2), "");
  EXPECT_EQ(table.rows[0].GetAwardNameByIndex(-1), "");
}

struct FakePraise : IPraiseWords {
  std::vector<PraiseRow> rows;
  std::span<const PraiseRow> Rows() const override { return rows; }
  void Add(int id, const std::string& title, int weight, int advanced) {
    PraiseRow row;
    row.Id = id;
    row.Title = title;
    row.Weight = weight;
    row.AdvancedWords = advanced;
    rows.push_back(row);
  }
};

TEST(PraiseWordsPickerTest, NoRepeatUntilThePoolIsUsedUp) {
  FakePraise table;
  table.Add(1, "great", 10, 1);
  table.Add(2, "super", 30, 1);
  table.Add(3, "nice", 20, 0);
  table.Add(4, "unused", 0, 0);
  table.Add(5, "broken", -5, 0);
  table.Add(6, "odd", 10, 2);
  GameRandom random(7);
  PraiseWordsPicker picker(table, random);
  std::set<std::string> firstTwo{*picker.PickOneWord(false, true), *picker.PickOneWord(false, true)};
  EXPECT_EQ(firstTwo, (std::set<std::string>{"great", "super"}));
  EXPECT_TRUE(picker.PickOneWord(false, true)) << "a used-up pool starts again";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(picker.PickOneWord(false, false), "nice") << "weights of 0 or below never draw";

  PraiseWordsPicker all(table, random);
  std::set<std::string> drawn;
  for (int i = 0; i < 4; ++i) drawn.insert(*all.PickOneWord(true, false));
  EXPECT_EQ(drawn, (std::set<std::string>{"great", "super", "nice", "odd"}));
  EXPECT_EQ(all.advancedPickedWords.size(), 4u) << "the all pool records in the advanced set";
  EXPECT_TRUE(all.commonPickedWords.empty());
}

TEST(PraiseWordsPickerTest, EmptyPoolsAndWeights) {
  FakePraise table;
  table.Add(1, "zero", 0, 1);
  table.Add(2, "negative", -1, 1);
  GameRandom random(1);
  PraiseWordsPicker picker(table, random);
  EXPECT_EQ(picker.PickOneWord(false, true), std::nullopt);
  EXPECT_EQ(picker.PickOneWord(false, false), std::nullopt);

  FakePraise weighted;
  weighted.Add(1, "rare", 10, 0);
  weighted.Add(2, "often", 90, 0);
  std::map<std::string, int> counts;
  for (int i = 0; i < 400; ++i) {
    PraiseWordsPicker fresh(weighted, random);
    ++counts[*fresh.PickOneWord(false, false)];
  }
  EXPECT_GT(counts["rare"], 15);
  EXPECT_LT(counts["rare"], 70) << "draws follow the weights";
}

}  // namespace
