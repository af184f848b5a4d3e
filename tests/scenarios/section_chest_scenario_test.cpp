// The chest of a section on the way back to the map is taken only once its reward dialog is up: a dialog
// that cannot open (its scene file missing) leaves the chest untaken and unpaid, and the next return
// opens and pays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "daily/reward/main_reward_dialog.h"
#include "engine/assets/resources.h"
#include "tap_player.h"
#include "ui/common/main_dialog.h"

namespace flow_testing {
namespace {

namespace fs = std::filesystem;

// The shipped resources seen through links, without one dialog's scene file.
void LinkResourcesWithout(const fs::path& from, const fs::path& to, const std::string& missing) {
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    if (e.path().filename() != "Dialogs") {
      fs::create_symlink(e.path(), to / e.path().filename());
      continue;
    }
    fs::create_directory(to / "Dialogs");
    for (const fs::directory_entry& d : fs::directory_iterator(e.path()))
      if (d.path().filename() != missing) fs::create_symlink(d.path(), to / "Dialogs" / d.path().filename());
  }
}

class SectionChest : public TapPlayer {
 protected:
  void PlayFromTheTitle() {
    auto* title = Top<MainDialog>();
    ASSERT_NE(title, nullptr);
    title->View()->btnPlay->Click();
  }
};

TEST_F(SectionChest, AChestWhoseDialogDoesNotOpenStaysForTheNextReturn) {
  constexpr int kChest = 100012;  // levels 1-12
  StartReturning(13);
  ASSERT_FALSE(Record().IsSectionRewardTaken(kChest));
  const int64_t coins = Record().GetCoin();
  testing_support::TempDir stripped;
  const fs::path shipped = Eng().GetResources().Root();
  LinkResourcesWithout(shipped, stripped.Path(), std::string(MainRewardDialog::kAssetName) + ".prefab");
  Eng().GetResources().SetRoot(stripped.Path());

  PlayFromTheTitle();
  ASSERT_TRUE(Until([this] { return log_.Contains("the section reward dialog did not open for 100012"); }, 20))
      << testing::PrintToString(StackNames());
  EXPECT_TRUE(Until([this] { return !Flow()->IsSwitchingToLevelMap(); }, 20)) << "the return goes on to its end";
  EXPECT_FALSE(Record().IsSectionRewardTaken(kChest));
  EXPECT_EQ(Record().GetCoin(), coins);

  Eng().GetResources().SetRoot(shipped);
  ASSERT_TRUE(Record().SaveToFile());
  Restart();
  Start();
  PlayFromTheTitle();
  ASSERT_TRUE(Until([this] { return Top<MainRewardDialog>() != nullptr; }, 20)) << testing::PrintToString(StackNames());
  EXPECT_TRUE(Record().IsSectionRewardTaken(kChest));
  EXPECT_GT(Record().GetCoin(), coins) << "the chest pays as its dialog opens";
}

}  // namespace
}  // namespace flow_testing
