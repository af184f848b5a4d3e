// Every shipped level played through the game's own play state, on the real level lookup: its
// answers finish it, every extra word is judged extra and every two-letter word too short, and an
// alternative really takes over an answer on a fresh board.
#include <gtest/gtest.h>

#include "level_files.h"
#include "puzzle/puzzle_fakes.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;

class ShippedPlay : public testing_support::EngineTest {
 protected:
  LinkResult Link(GamePlayData& data, const std::string& word) { return puzzle_test::LinkAndReveal(data, word); }

  // Plays one level to its end; the key names it in failure messages.
  void PlayThrough(GamePlayData& data, const Json& level, const std::string& key) {
    ASSERT_EQ(data.Puzzle.Answer, level["ans"].get<std::vector<std::string>>()) << key << ": another level was served";
    for (const Json& w : level["shrt"]) EXPECT_EQ(Link(data, w), LinkResult::INVALID_LENGTH) << key << " " << w;
    for (const Json& w : level["ext"]) EXPECT_EQ(Link(data, w), LinkResult::EXTRA) << key << " " << w;
    for (const Json& w : level["ans"]) EXPECT_EQ(Link(data, w), LinkResult::RIGHT) << key << " " << w;
    EXPECT_EQ(data.GetLeftCount(), 0) << key;
  }

  void FirstAlternativeFits(GamePlayData& data, const Json& level, const std::string& key) {
    if (level["add"].empty()) return;
    EXPECT_EQ(Link(data, level["add"][0]), LinkResult::RIGHT) << key << " " << level["add"][0];
  }

  puzzle_test::PuzzleWorld world{dataDir_.Path().string(), levels_content::LevelFileText("level_en_1"),
                                 levels_content::LevelFileText("level_en_daily_challenge")};
};

TEST_F(ShippedPlay, EveryNormalLevelCanBeFinished) {
  const Json& levels = levels_content::NormalLevels();
  world.tables.maxLevel = static_cast<int>(levels.size());
  for (const auto& [key, level] : levels.items()) {
    world.player.level = std::stoi(key);  // the newest level, as a player meets it first
    PlayThrough(*world.Play(world.player.level), level, key);
    FirstAlternativeFits(*world.Play(world.player.level), level, key);
  }
}

TEST_F(ShippedPlay, EveryDailyLevelCanBeFinishedOnItsDay) {
  const Json& levels = levels_content::DailyLevels();
  const std::string firstKey = levels.begin().key();
  int day = -1;
  for (int d = 0; d < 20000 && day < 0; ++d)
    if (DayIdToDateString(d) == firstKey) day = d;
  ASSERT_GE(day, 0) << "the game never names the first daily key " << firstKey;
  world.player.dailyFirst = day - 1;  // a player past their first daily gets each day's own level
  for (const auto& [key, level] : levels.items()) {
    ASSERT_EQ(DayIdToDateString(day), key) << "the daily keys skip or repeat a day";
    auto data = GamePlayData::DailyChallengeGame(world.services, day, 0);
    world.Board(*data);
    PlayThrough(*data, level, key);
    ++day;
  }
}

}  // namespace
