// The shipped level files: every level passes the checks, the keys are exactly what the tables
// and the daily calendar ask for, and the generator still makes the same bytes from the seed.
#include "tools/levelgen/shipped_levels.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "level_files.h"
#include "support/engine_fixture.h"
#include "tools/levelgen/level_checks.h"
#include "tools/levelgen/level_file.h"
#include "tools/levelgen/shipped_content.h"
#include "tools/levelgen/shipped_tables.h"

namespace {

using engine::Json;
using levels_content::DailyLevels;
using levels_content::NormalLevels;
using levels_content::ShippedLexicon;

// The first `count` lines of level entries of a committed file.
std::string FileHead(const std::string& name, size_t count) {
  std::istringstream in(levels_content::LevelFileText(name));
  std::string line, head;
  std::getline(in, line);  // the opening brace
  for (size_t i = 0; i < count && std::getline(in, line); ++i) head += line + "\n";
  return head;
}

std::string GeneratedHead(const levelgen::KeyedLevels& levels) {
  std::istringstream in(levelgen::LevelFileText(levels));
  std::string line, head;
  std::getline(in, line);
  for (size_t i = 0; i < levels.size() && std::getline(in, line); ++i) {
    if (i + 1 == levels.size() && line.back() != ',')
      line += ",";  // the sample's last line is mid-file in the full run
    head += line + "\n";
  }
  return head;
}

TEST(ShippedLevels, EveryLevelPassesTheGamesValidatorAndTheCrosswordChecks) {
  for (const Json* file : {&NormalLevels(), &DailyLevels()}) {
    for (const auto& [key, level] : file->items()) {
      const std::string problem = levelgen::CheckLevel(level, nullptr);
      EXPECT_TRUE(problem.empty()) << "level " << key << ": " << problem;
    }
  }
}

// The full word check scans the dictionary per level, so a spread sample keeps the test quick;
// the generator runs it on every level before it writes.
TEST(ShippedLevels, SampledLevelsListEverySpellableWordOnce) {
  int n = 0;
  for (const Json* file : {&NormalLevels(), &DailyLevels()}) {
    for (const auto& [key, level] : file->items()) {
      if (n++ % 25 != 0) continue;
      const std::string problem = levelgen::CheckWords(level, ShippedLexicon());
      EXPECT_TRUE(problem.empty()) << "level " << key << ": " << problem;
    }
  }
}

TEST(ShippedLevels, RegeneratingTheFrontGivesTheCommittedBytes) {
  std::string error;
  const auto normal = levelgen::GenerateNormalLevels(ShippedLexicon(), 40, &error);
  const auto daily = levelgen::GenerateDailyLevels(ShippedLexicon(), 12, &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(GeneratedHead(levelgen::NumberedKeys(normal)), FileHead("level_en_1", 40));
  std::string tableError;
  const auto tables = levelgen::ReadShippedTables(std::string(QUILL_SOURCE_DIR) + "/resources/tables/0", &tableError);
  ASSERT_TRUE(tables) << tableError;
  const auto dates = levelgen::DailyKeys(tables->firstDailyDate, levelgen::kDailyLastYear);
  EXPECT_EQ(GeneratedHead(levelgen::DatedKeys(daily, dates)), FileHead("level_en_daily_challenge", 12));
}

TEST(ShippedLevels, EarlyLevelsAreSmallAndNoAnswerRepeatsWithinTheWindow) {
  const Json& levels = NormalLevels();
  for (int id = 1; id <= 12; ++id) {
    const Json& ans = levels[std::to_string(id)]["ans"];
    EXPECT_EQ(ans[0].get<std::string>().size(), 3u) << id;
    EXPECT_GE(ans.size(), 2u) << id;
    EXPECT_LE(ans.size(), 3u) << id;
  }
  EXPECT_EQ(levels["2040"]["ans"][0].get<std::string>().size(), 7u);
  for (const Json* file : {&NormalLevels(), &DailyLevels()}) {
    std::map<std::string, int> lastSeen;
    int position = 0;
    for (const auto& [key, level] : file->items()) {
      for (const Json& w : level["ans"]) {
        auto [it, first] = lastSeen.try_emplace(w.get<std::string>(), position);
        if (!first) {
          EXPECT_GT(position - it->second, levelgen::kRecentWindow) << w << " again at " << key;
        }
        it->second = position;
      }
      ++position;
    }
  }
}

class ShippedTables : public testing_support::EngineTest {};

TEST_F(ShippedTables, EveryGroupAgreesWithTheLevelFiles) {
  const Json& normal = NormalLevels();
  for (int group = 0; group < 4; ++group) {
    SCOPED_TRACE("group " + std::to_string(group));
    ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(group)));
    VTableUtil::OnTableLoaded();
    const auto config = VTableUtil::GameConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(levelgen::NormalFileName(levelgen::kLanguage, config->LevelFile), "level_en_1");

    // Keys "1".."N" in file order, N the end of the last section; the master range inside them.
    const int last = VTableUtil::MaxLevelID();
    ASSERT_EQ(static_cast<int>(normal.size()), last);
    int expected = 1;
    for (const auto& [key, level] : normal.items()) ASSERT_EQ(key, std::to_string(expected++));
    EXPECT_GE(config->MasterLevelMin, 1);
    EXPECT_LE(config->MasterLevelMax, last + 1);  // the upper end is exclusive
    EXPECT_GT(config->MasterLevelMax - config->MasterLevelMin, 20);

    // One daily per day from the configured first date through the last shipped year.
    const auto dates = levelgen::DailyKeys(config->DailyChallengeFirstLevel, levelgen::kDailyLastYear);
    ASSERT_FALSE(dates.empty());
    std::vector<std::string> keys;
    for (const auto& [key, level] : DailyLevels().items()) keys.push_back(key);
    EXPECT_EQ(keys, dates);
  }
}

TEST(DailyKeys, UseTheGamesDateFormOverMonthEndsAndLeapDays) {
  const auto keys = levelgen::DailyKeys("20280227", 2028);
  ASSERT_EQ(keys.size(), 309u);
  EXPECT_EQ(keys[0], "2028.2.27");
  EXPECT_EQ(keys[2], "2028.2.29");
  EXPECT_EQ(keys[3], "2028.3.1");
  EXPECT_EQ(keys.back(), "2028.12.31");
  for (const char* bad : {"2028-2-1", "20280230", "2028011", ""})
    EXPECT_TRUE(levelgen::DailyKeys(bad, 2028).empty()) << bad;
}

}  // namespace
