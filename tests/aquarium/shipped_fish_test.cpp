// The shipped fish: every group's rows pass the journey's rules, and every fish and icon asset loads
// with what the tanks and the map book need of it.
#include <gtest/gtest.h>

#include <set>

#include "aquarium/aquarium.h"
#include "engine/anim/animation.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/journey_validator.h"
#include "support/engine_fixture.h"

namespace {

class ShippedFish : public testing_support::EngineTest {};

TEST_F(ShippedFish, RowsPassAndEveryAssetLoads) {
  RegisterAquariumComponents();
  engine::Resources& resources = Eng().GetResources();
  // Shared by the four groups: a FishResource met again in a later row or group makes
  // insert(...).second false, so its asset is loaded once in the whole test.
  std::set<std::string> checked;
  for (int group = 0; group < 4; ++group) {
    SCOPED_TRACE(group);
    VTableManager& tables = VTableManager::Instance();
    // The manager is a singleton that is reloaded on each pass, so the checks in the loop body
    // read the tables of the current group. A failed load ends the test, as there would be no rows
    // to judge.
    ASSERT_TRUE(tables.LoadTables(VTableManager::ResourceProvider(group)));
    VTableUtil::OnTableLoaded();
    // ADD_FAILURE does not stop the test, so one run lists each broken rule of the group.
    for (const JourneyProblem& p : ValidateJourney(tables)) ADD_FAILURE() << p.table << " " << p.row << ": " << p.rule;
    ASSERT_GE(tables.GetFish().entries().size(), 3u);
    for (const auto& chapter : tables.GetChapter().entries()) EXPECT_FALSE(chapter->ChapterFish.empty()) << chapter->Id;
    for (const auto& row : tables.GetFish().entries()) {
      if (!checked.insert(row->FishResource).second) continue;
      engine::GameObject* fish = resources.Instantiate(row->FishResource);
      ASSERT_NE(fish, nullptr) << row->FishResource;
      Fish* component = fish->GetComponent<Fish>();
      // Fatal, because the lines below dereference the component; bornAnimation is asserted for
      // the same reason before its clips are looked up.
      ASSERT_NE(component, nullptr) << row->FishResource;
      EXPECT_NE(component->type, Fish::FishType::None);
      EXPECT_TRUE(component->modelTransform);
      ASSERT_TRUE(component->bornAnimation) << row->FishResource;
      for (const char* clip : {"Fish_move_1", "Fish_move_2", "Fish_move_3"})
        EXPECT_NE(component->bornAnimation->GetClip(clip), nullptr) << row->FishResource << " " << clip;
      engine::GameObject* icon = resources.Instantiate(row->Icon);
      ASSERT_NE(icon, nullptr) << row->Icon;
      EXPECT_NE(icon->GetComponent<FishIconRes>(), nullptr) << row->Icon;
      engine::Destroy(fish);
      engine::Destroy(icon);
    }
  }
  EXPECT_TRUE(FishTank::LoadTree(FishTank::kTreeResource));
  // Checked last, so that the log covers the scene files loaded for the four groups and for the
  // tree.
  EXPECT_FALSE(log_.Contains("[Scene]"));
}

}  // namespace
