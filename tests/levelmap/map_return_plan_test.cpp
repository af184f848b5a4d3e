// The task list of a return to the map over the journey's test content (sections 1-9, 10-15, 16-21,
// master 22): by from-place, queued actions, the map's synced last level, the located level and the
// chests already taken.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "journey_fixture.h"
#include "levelmap/map_return_plan.h"

namespace journey_test {
namespace {

using Names = std::vector<std::string>;

struct PlanCase {
  const char* name;
  std::string from;
  int actions;
  int player;
  int synced;  // the map's last level
  int located;
  std::set<int> taken;
  Names expected;
};

const Names kHead = {"show loading", "loading chapter", "show map dialog"};

Names Join(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MapReturnPlan : public JourneyTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(MapReturnPlan, TaskNamesInQueueOrder) {
  const PlanCase& c = GetParam();
  Start(c.player, c.taken)->SyncLevelData(c.synced, false);
  Names names;
  for (const MapReturnStep& step :
       PlanMapReturn({.fromPlace = c.from, .actionCount = c.actions, .lastLevel = c.synced, .currentLevel = c.located},
                     *logic, *record))
    names.push_back(step.Name());
  EXPECT_EQ(names, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MapReturnPlan,
    ::testing::Values(
        // The worked example: the map last showed level 4, the player cleared 9 and continues to 10.
        PlanCase{"clear_of_nine", "Game_Clear_Dialog", 0, 10, 4, 10, {},
                 Join(kHead, {"finish level6", "map unlock animation7", "increase path7", "finish level9",
                              "increase reward path100009", "refresh reward box state", "map unlock animation10",
                              "open reward box", "increase path10"})},
        PlanCase{"chest_already_taken", "Game_Clear_Dialog", 0, 10, 7, 10, {100009},
                 Join(kHead, {"finish level9", "map unlock animation10", "increase path10"})},
        PlanCase{"from_the_map_closes_it_first", "Main_Map_Dialog", 0, 5, 5, 5, {},
                 {"hide map dialog", "show loading", "loading chapter", "show map dialog"}},
        PlanCase{"comeback_reward_closes_the_map", "Main_Comeback_Reward_Dialog", 0, 5, 5, 5, {},
                 {"hide map dialog", "show loading", "loading chapter", "show map dialog"}},
        PlanCase{"title_has_no_curtain", "Main_Dialog", 0, 5, 5, 5, {}, {"loading chapter", "show map dialog"}},
        PlanCase{"calendar_has_no_curtain", "Daily_Challenge_Dialog", 0, 5, 5, 5, {},
                 {"loading chapter", "show map dialog"}},
        PlanCase{"game_start_has_no_curtain", "Game_Start", 0, 5, 5, 5, {}, {"loading chapter", "show map dialog"}},
        PlanCase{"new_player_first_level_is_not_game_start", "GameStart", 0, 5, 5, 5, {}, kHead},
        PlanCase{"queued_actions_count_down", "Game_Dialog", 2, 5, 5, 5, {},
                 {"show loading", "loading chapter", "pending action1", "pending action0", "show map dialog"}},
        // Three groups at once, in group order; the last one's next level is the master level, past
        // the highest level id, so it has no path to grow.
        PlanCase{"three_groups_to_the_end", "Game_Clear_Dialog", 0, 22, 13, 22, {100009},
                 Join(kHead, {"finish level15", "increase reward path100015", "refresh reward box state",
                              "map unlock animation16", "open reward box", "increase path16", "finish level18",
                              "map unlock animation19", "increase path19", "finish level21",
                              "increase reward path200021", "refresh reward box state", "map unlock animation22",
                              "open reward box"})},
        PlanCase{"replay_behind_the_map_adds_no_group", "Game_Dialog", 0, 12, 12, 3, {100009}, kHead}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journey_test
