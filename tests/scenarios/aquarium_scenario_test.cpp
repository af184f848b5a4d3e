// The aquarium on the whole game: a returning player's map tank holds chapter 1's fish once the map
// has loaded, the level tank's preload fills its pools while the game runs, and reaching a fish's level
// shows it for the 2.5 s of its unlock show.
#include <gtest/gtest.h>

#include "aquarium/fish_tank.h"
#include "aquarium/fish_tank_game.h"
#include "flow_fixture.h"
#include "foundation/ports/game_ports.h"
#include "runtime/game_runtime.h"

namespace flow_testing {
namespace {

class AquariumScenario : public FlowScenario {};

TEST_F(AquariumScenario, AReachedLevelShowsItsFishOverTheMap) {
  StartReturning(17);
  FishTank* tank = runtime_->tank.Get();
  FishTankGame* game = runtime_->gameTank.Get();
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 64 * 20 && tank->Fishes().size() < 3; ++i) Frames(1);
  ASSERT_EQ(tank->Fishes().size(), 3u);  // chapter 1: fish 1 (from the start), 2 (level 16), 3 (level 22)
  Fish* third = tank->Fishes()[2].Get();
  EXPECT_TRUE(third->HasHideReason(Fish::Level));
  EXPECT_FALSE(tank->Fishes()[1]->HasHideReason(Fish::Level));

  // The preload ran on the runtime root, the level tank itself inactive.
  for (int i = 0; i < 64 * 20 && game->FishGroup().size() < game->Statistics().size(); ++i) Frames(1);
  EXPECT_EQ(game->FishGroup().size(), game->Statistics().size());
  EXPECT_FALSE(game->gameObject().ActiveSelf());

  bool shown = false;
  Ports::Aquarium().UnlockFishByLevel(third->entry->UnlockLevel, [&shown] { shown = true; });
  EXPECT_FALSE(third->HasHideReason(Fish::Level));
  Eng().StepSeconds(2.4);
  EXPECT_FALSE(shown);
  Eng().StepSeconds(0.15);
  EXPECT_TRUE(shown);
  Screenshot(Eng(), "aquarium_scenario_unlocked.png");
}

}  // namespace
}  // namespace flow_testing
