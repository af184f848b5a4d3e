// Loading the table set again (an A/B group change): derived caches follow the new set, and a set
// with a faulty table never replaces the one in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "support/engine_fixture.h"
#include "table_set.h"

namespace {

using table_tests::Booster;
using table_tests::Chapter;
using table_tests::LoadSet;
using table_tests::Section;
using table_tests::Texts;

// Loads one small table set after another and checks that every answer comes from a single set.
// Groups A and B use the same tables with different ids, level ranges and dialogs, so an answer
// left over from the earlier set is easy to spot. A good load replaces the rows inside the same
// table objects and the caches derived from them; a failed load leaves rows, caches and load count
// as they were. The last tests load the shipped resource groups, and a folder that lacks tables.
Texts GroupA() {
  return {{"section", Section(1, 1, 3) + Section(2, 4, 6)},
          {"chapter", Chapter(1, 1, 2, "decor_a", "chapter_a")},
          {"booster", Booster("decor_a", 6, 1)},
          {"pick_up_ui", "1\tshop\tMain_Shop_Dialog\n"},
          {"video", "video_coin\tv\t5\t300\t6\t8\t8\t10\t8\t10\t25\n"},
          {"feature", "1\t0\n"}};
}

Texts GroupB() {
  return {{"section", Section(7, 1, 9) + Section(8, 10, 30)},
          {"chapter", Chapter(1, 7, 8, "decor_b", "chapter_b")},
          {"booster", Booster("decor_b", 6, 1)},
          {"pick_up_ui", "1\tbook\tMain_Map_Book_Dialog\n"},
          {"video", "video_coin\tv\t9\t300\t6\t8\t8\t10\t8\t10\t25\n"},
          {"feature", "1\t1\n"}};
}

class TableReload : public testing_support::EngineTest {};

TEST_F(TableReload, QueriesAnswerFromTheNewSet) {
  ASSERT_TRUE(LoadSet(GroupA()));
  // Level 5 lies in section 2 of group A, levels 4 to 6; in group B it lies in section 7, levels 1
  // to 9.
  EXPECT_EQ(VTableUtil::GetSectionIdByLevel(5), 2);
  EXPECT_TRUE(VTableUtil::InManualHideWhiteList("Main_Shop_Dialog"));
  EXPECT_EQ(VTableUtil::GetBoostersByType(VTableManager::Instance(), ItemType::DECOR).at(0)->Id, "decor_a");

  ASSERT_TRUE(LoadSet(GroupB()));
  EXPECT_EQ(VTableUtil::GetSectionIdByLevel(5), 7);
  EXPECT_EQ(VTableUtil::GetSectionIdByLevel(20), 8);
  // Level 10 is the first of section 8; group A has no section that reaches it.
  EXPECT_EQ(VTableUtil::GetSectionBorderType(10), -1);
  // Level 20 leads to section 8, which chapter 1 covers with its sections 7 to 8.
  EXPECT_EQ(VTableUtil::GetChapterConfigByLevel(20)->Resource, "chapter_b");
  // The old dialog has to be gone as well as the new one present, or the cache would just have
  // grown.
  EXPECT_FALSE(VTableUtil::InManualHideWhiteList("Main_Shop_Dialog"));
  EXPECT_TRUE(VTableUtil::InManualHideWhiteList("Main_Map_Book_Dialog"));
  EXPECT_EQ(VTableUtil::GetBoostersByType(VTableManager::Instance(), ItemType::DECOR).at(0)->Id, "decor_b");
}

TEST_F(TableReload, TablesAreTheSameObjectsAfterAReload) {
  ASSERT_TRUE(LoadSet(GroupA()));
  // The address is kept across the reload, as a caller holding a table reference would do.
  const VTableSection* sections = &VTableManager::Instance().GetSection();
  ASSERT_TRUE(LoadSet(GroupB()));
  EXPECT_EQ(&VTableManager::Instance().GetSection(), sections);
  EXPECT_EQ(sections->entries().front()->Id, 7);
}

TEST_F(TableReload, AFaultyTableKeepsTheWholePreviousSet) {
  engine::LogCapture log;
  ASSERT_TRUE(LoadSet(GroupA()));
  const int loads = VTableManager::Instance().LoadCount();

  Texts broken = GroupB();
  // Three cells where the table has two columns. Being last, it fails after all the other tables
  // have been read, so this shows that none of them was put in use early.
  broken["feature"] = "1\t1\t1\n";  // the last table of the load order
  EXPECT_FALSE(LoadSet(broken));

  const VTableManager& tables = VTableManager::Instance();
  EXPECT_EQ(tables.LoadCount(), loads);
  EXPECT_EQ(tables.LastError(), "Load 1, feature error as CodeSize:2 not Equal DataSize:3");
  EXPECT_TRUE(log.Contains("Load 1, feature error as CodeSize:2 not Equal DataSize:3"));
  EXPECT_EQ(tables.GetVideoByID("video_coin")->UnlockLevel, 5);  // loaded before the fault: still group A
  EXPECT_EQ(tables.GetSection().entries().front()->Id, 1);
  // Group B would answer 1 here.
  EXPECT_EQ(tables.GetFeatureByID(1)->IsOpenTornment, 0);
  // The derived section lookup and the whitelist must also still match group A.
  EXPECT_EQ(VTableUtil::GetSectionIdByLevel(5), 2);
  EXPECT_TRUE(VTableUtil::InManualHideWhiteList("Main_Shop_Dialog"));
}

class ResourceTables : public testing_support::EngineTest {};

TEST_F(ResourceTables, EachShippedGroupLoadsOnItsOwn) {
  for (int group = 0; group < 4; ++group) {
    SCOPED_TRACE("group " + std::to_string(group));
    ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(group)))
        << VTableManager::Instance().LastError();
    // Called by hand after loading straight through the manager, so that the derived values below
    // belong to this group.
    VTableUtil::OnTableLoaded();
    EXPECT_EQ(VTableUtil::MaxLevelID(), 2040);
    ASSERT_NE(VTableUtil::GameConfig(), nullptr);
    EXPECT_EQ(VTableUtil::GameConfig()->strCol.size(), 112u);
  }
}

TEST_F(ResourceTables, AMissingTableFailsTheLoadByName) {
  // A good set comes first, so there is something for the failed load to leave intact.
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  const std::filesystem::path root = dataDir_.Path() / "resources";
  std::filesystem::create_directories(root / "tables" / "5");
  // Folder 5 gets one valid table, so the load fails on an absent one, and the error names the
  // path it looked for.
  std::ofstream(root / "tables" / "5" / "video.tsv") << "video_coin\tv\t5\t300\t6\t8\t8\t10\t8\t10\t25\n";
  Eng().GetResources().SetRoot(root);
  EXPECT_FALSE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(5)));
  EXPECT_EQ(VTableManager::Instance().LastError(), "Table not found: tables/5/ads_cd");
  // The 170 sections of group 0 are still in use.
  EXPECT_EQ(VTableManager::Instance().GetSection().entries().size(), 170u);
}

}  // namespace
