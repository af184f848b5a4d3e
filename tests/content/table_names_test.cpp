// The content tables of every A/B group name resources too: the chapters' music, the boosters' icons and
// the pop-up dialogs. Each must be shipped.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/resource_scan.h"
#include "engine/assets/resources.h"
#include "gamedata/tables/table_manager.h"
#include "support/engine_fixture.h"

namespace {

using content::Use;

class TableNames : public testing_support::EngineTest {};

TEST_F(TableNames, EveryResourceATableNamesIsShipped) {
  // Filled over the four groups and checked after the loop, so one report shows a missing name
  // with each table that asks for it, such as "tables/2/booster".
  std::vector<Use> music, icons, dialogs;
  for (int group = 0; group < 4; ++group) {
    VTableManager& tables = VTableManager::Instance();
    // Reloads the shared manager. The names are copied into the lists, so they outlast the rows of
    // the group before.
    ASSERT_TRUE(tables.LoadTables(VTableManager::ResourceProvider(group))) << tables.LastError();
    const std::string where = "tables/" + std::to_string(group);
    for (const auto& chapter : tables.GetChapter().entries()) music.push_back({chapter->BgmRes, where + "/chapter"});
    // A booster has two icon fields, and an empty one is taken as no icon. Chapter music has no
    // such exception: an empty BgmRes would be looked for as "Audio/.wav".
    for (const auto& booster : tables.GetBooster().entries())
      for (const std::string& icon : {booster->UiResource, booster->RewardResBig})
        if (!icon.empty()) icons.push_back({icon, where + "/booster"});
    for (const auto& row : tables.GetPopDialog().entries())
      if (!content::DialogsStillToCome().contains(row->Dialog)) dialogs.push_back({row->Dialog, where + "/pop_dialog"});
  }
  // Missing returns "" for an empty list too, so this keeps the music check from passing on
  // nothing.
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(content::Missing(music, [](const std::string& name) {
              return std::filesystem::is_regular_file(content::ResourceRoot() / "Audio" / (name + ".wav"));
            }),
            "");
  EXPECT_EQ(content::Missing(icons, content::SpriteShipped), "");
  EXPECT_EQ(content::Missing(dialogs, [this](const std::string& name) {
              return Eng().GetResources().HasPrefab("Dialogs/" + name);
            }),
            "");
}

}  // namespace
