// The program's --level and --crossword options on a returning player: the run plays on a scratch
// copy of the data folder, and a level beyond the player's reach is played from a scratch record
// placed there, so the way back to the map pays no chest of the sections in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "runtime/level_start.h"
#include "foundation/core/init_task.h"
#include "gamedata/tables/table_util.h"
#include "runtime/level_scratch.h"
#include "flow_fixture.h"

namespace flow_testing {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class LevelOption : public FlowScenario {};

TEST_F(LevelOption, ALevelBeyondReachReturnsToTheMapWithoutPayingTheSectionsOnTheWay) {
  StartReturning(13);
  const int64_t coins = Record().GetCoin();
  const int level = std::min(2022, VTableUtil::MaxLevelID());
  ASSERT_GT(level, 40) << "the shipped levels reach several sections past 13";
  std::vector<std::string> tags;
  InitTask::SubscribeTaskChanged([&tags](const std::string& tag) { tags.push_back(tag); });
  runtime::StartLevelAfterStartup(runtime_, level, false);
  const std::string entered = "EnterLevel " + std::to_string(level);
  for (int i = 0; i < 10 * 64 && !Seen(entered); ++i) Frames(1);
  ASSERT_TRUE(Seen(entered));
  EXPECT_EQ(Record().Level(), level);

  // The clear's Continue to the map, as at the end of a section.
  VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(level, true, "Game_Clear_Dialog"));
  for (int i = 0; i < 20 * 64 && StackNames() != std::vector<std::string>{"Main_Map_Dialog", "Main_Pre_Game_Dialog"}; ++i)
    Frames(1);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Main_Map_Dialog", "Main_Pre_Game_Dialog"}));
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "open reward box"), 0) << testing::PrintToString(tags);
  EXPECT_LE(std::count_if(tags.begin(), tags.end(), [](const std::string& t) { return t.rfind("finish level", 0) == 0; }), 1)
      << "only the group of the level played is finished: " << testing::PrintToString(tags);
  EXPECT_EQ(Record().GetCoin(), coins) << "no section reward paid";
}

TEST_F(LevelOption, TheScratchFolderIsACopyThatLeavesThePlayersFolderAsItWas) {
  StartReturning(13);
  ASSERT_TRUE(Record().SaveToFile());
  const std::filesystem::path own = dataDir_.Path() / "data";
  const std::string before = Bytes(own);
  ASSERT_FALSE(before.empty());
  std::filesystem::path scratchPath;
  {
    std::string problem;
    std::optional<runtime::ScratchDataFolder> scratch = runtime::ScratchDataFolder::CopyOf(dataDir_.Path(), problem);
    ASSERT_TRUE(scratch) << problem;
    scratchPath = scratch->Path();
    EXPECT_EQ(Bytes(scratchPath / "data"), before);
    std::ofstream(scratchPath / "data", std::ios::trunc) << "{}";
    std::ofstream(scratchPath / "extra") << "x";
  }
  EXPECT_EQ(Bytes(own), before) << "the player's record is byte for byte the same";
  EXPECT_FALSE(std::filesystem::exists(dataDir_.Path() / "extra"));
  EXPECT_FALSE(std::filesystem::exists(scratchPath)) << "the scratch folder goes with the run";
}

}  // namespace
}  // namespace flow_testing
