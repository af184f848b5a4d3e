// The coin counters as the player reads them, on the whole game headless: every shipped scene that
// carries a counter shows the record's coins from its first frame and follows each change, and a
// section chest's coins fly to the map's own counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "daily/reward/main_reward_dialog.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tap_player.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "ui/common/main_dialog.h"
#include "ui/fly/res_fly_target.h"

namespace flow_testing {
namespace {

// Scene files are found by their text, so a counter added to any screen later is checked too.
std::vector<std::string> ScenesWithCounters() {
  std::vector<std::string> out;
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(QUILL_RESOURCE_DIR) / "Dialogs")) {
    if (f.path().extension() != ".prefab") continue;
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("\"VUserResLabel\"") != std::string::npos) out.push_back("Dialogs/" + f.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Shown(engine::GameObject& root) {
  std::vector<std::string> out;
  for (VUserResLabel* counter : root.GetComponentsInChildren<VUserResLabel>())
    out.push_back(counter->label ? counter->label->GetText() : "no label");
  return out;
}

using CounterScenes = TapPlayer;

TEST_F(CounterScenes, EveryShippedCounterShowsTheRecordAndFollowsIt) {
  const std::vector<std::string> scenes = ScenesWithCounters();
  for (const char* known : {"Dialogs/Game_Dialog2", "Dialogs/Main_Map_Dialog"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), known), scenes.end()) << known << " has a coin counter";
  Start();
  Record().SetItemCount(ItemType::COIN, 200, "test");
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    engine::GameObject* root = Eng().GetResources().Instantiate(scene);
    ASSERT_NE(root, nullptr);
    Frames(1);
    const std::vector<std::string> first = Shown(*root);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, std::vector<std::string>(first.size(), "200"));
    Record().AddItem(ItemType::COIN, 5, "test");
    EXPECT_EQ(Shown(*root), std::vector<std::string>(first.size(), "205"));
    Record().SetItemCount(ItemType::COIN, 200, "test");
    engine::Destroy(root);
    Frames(1);
  }
}

// The chest of levels 1-12, not yet taken, which the return to the map opens: its reward dialog's
// collect sends the coins to the counter under the chapter tip, which ends at the new total.
TEST_F(CounterScenes, ASectionChestsCoinsFlyToTheMapsCounter) {
  StartReturning(13);
  auto* title = Top<MainDialog>();
  ASSERT_NE(title, nullptr);
  title->View()->btnPlay->Click();
  ASSERT_TRUE(Until([this] { return Top<MainRewardDialog>() && Top<MainRewardDialog>()->GetTouchEnabled(); }, 10))
      << ::testing::PrintToString(StackNames());
  auto* mapScreen = dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->FindDialogByIndex(0));
  ASSERT_NE(mapScreen, nullptr);
  VUserResLabel* counter = mapScreen->gameObject().GetComponentInChildren<VUserResLabel>();
  ASSERT_TRUE(counter && counter->label);
  // The chest is paid when its dialog comes up; the counter holds the old value until the coins land.
  const std::string total = std::to_string(Record().GetCoin());
  EXPECT_NE(counter->label->GetText(), total);
  const int flightWarnings = log_.Count("no fly target");
  Top<MainRewardDialog>()->View()->CollectButton->Click();
  EXPECT_TRUE(Until([&] { return counter->label->GetText() == total; }, 5)) << counter->label->GetText();
  EXPECT_EQ(log_.Count("no fly target"), flightWarnings);
  Eng().StepSeconds(1);
  Screenshot(Eng(), "map_screen_coins.png");
}

}  // namespace
}  // namespace flow_testing
