// The map as a new start builds it: after a restart on the same data folder the Old Well (unlocked at
// level 13 once the chest of levels 1-12 is taken) stands unlocked with no padlock, behind the title and
// on the map screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "flow_fixture.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/map/level_map.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_unlock_object.h"
#include "ui/common/main_dialog.h"

namespace flow_testing {
namespace {

constexpr int kOldWell = 102;

class RestartMap : public FlowScenario {
 protected:
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64) && !done(); ++i) Frames(1);
    return done();
  }
  // The title's Play, then the map screen once its return has run.
  void OpenMap() {
    auto* title = dynamic_cast<MainDialog*>(VUIManager::Instance()->GetTop());
    ASSERT_NE(title, nullptr);
    title->View()->btnPlay->Click();
    ASSERT_TRUE(Until(
        [this] { return dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop()) &&
                        !Flow()->IsSwitchingToLevelMap(); },
        10));
    Eng().StepSeconds(1);
  }
  // "unlocked", "locked", or what is wrong with the well's looks.
  std::string Well() const {
    LevelMapManager* manager = LevelMapManager::Instance();
    LevelMap* map = manager ? manager->Map() : nullptr;
    if (!map) return "no map";
    for (MapUnlockObject* deco : map->GetUnlockObjects()) {
      if (!deco->Info || deco->Info->decorationConfig->Id != kOldWell) continue;
      engine::GameObject* locked = deco->gameObject().FindChild("locked");
      engine::GameObject* unlocked = deco->gameObject().FindChild("unlocked");
      const bool padlock = locked && locked->ActiveInHierarchy();
      const bool open = unlocked && unlocked->ActiveInHierarchy();
      if (deco->IsUnlocked() && open && !padlock) return "unlocked";
      if (!deco->IsUnlocked() && padlock && !open) return "locked";
      return std::string(deco->IsUnlocked() ? "unlocked" : "locked") + (padlock ? " with a padlock" : "") +
             (open ? " with the open look" : "");
    }
    return "no well";
  }
};

TEST_F(RestartMap, TheOldWellStaysUnlockedAfterARestart) {
  Start();
  Record().Members().level = 13;
  Record().SetSectionRewardTaken(100012);
  ASSERT_TRUE(Record().SaveToFile());
  StopJournal();
  Restart();
  Start();
  OpenMap();
  EXPECT_EQ(Well(), "unlocked") << "the first run that finds it unlocked";

  ASSERT_TRUE(Record().SaveToFile());
  StopJournal();
  Restart();
  Start();
  EXPECT_EQ(Well(), "unlocked") << "behind the title of the next run";
  OpenMap();
  EXPECT_EQ(Well(), "unlocked") << "on the map of the next run";
  Screenshot(Eng(), "map_restart_old_well.png");
}

}  // namespace
}  // namespace flow_testing
