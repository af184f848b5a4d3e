// A table set read from a bundle (the remote table set): all 18 tables under a prefix, or none.
#include <stdexcept>

#include "engine/assets/bundle.h"
#include "engine/io/file_io.h"
#include "gamedata/tables/table_manager.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

// Builds a zip bundle in memory from the texts of table set 1, named under tables/1/, and loads
// the tables from it. The entry names are the keys left by a first load through the provider for
// set 0, so that load has to succeed before the loop runs. The archive is then written again one
// entry short, and that load has to fail.
class BundleTablesTest : public testing_support::EngineTest {};

TEST_F(BundleTablesTest, AllTablesUnderThePrefixLoadAndAMissingOneKeepsTheOldSet) {
  VTableManager& tables = VTableManager::Instance();
  ASSERT_TRUE(tables.LoadTables(VTableManager::ResourceProvider(0)));
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [key, table] : tables.Tables()) {
    std::string text = VTableManager::ResourceProvider(1)(key);
    entries.emplace_back("tables/1/" + std::string(key), text);
  }
  const auto file = dataDir_.Path() / "table.bundle";
  testing_support::WriteBytes(file, testing_support::ZipBytes(entries));
  auto bundle = engine::Bundle::Open(file);
  ASSERT_TRUE(bundle);
  const int loads = tables.LoadCount();
  EXPECT_TRUE(tables.LoadTables("tables/1/", *bundle));
  EXPECT_EQ(tables.LoadCount(), loads + 1);

  // One table fewer: the refused load names the bundle file in its error and leaves the count at
  // loads + 1.
  entries.pop_back();
  testing_support::WriteBytes(file, testing_support::ZipBytes(entries));
  auto partial = engine::Bundle::Open(file);
  EXPECT_FALSE(tables.LoadTables("tables/1/", *partial));
  EXPECT_NE(tables.LastError().find("is not in table.bundle"), std::string::npos) << tables.LastError();
  EXPECT_EQ(tables.LoadCount(), loads + 1);
}

}  // namespace
