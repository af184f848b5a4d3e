#include <climits>
#include <map>
#include <string>

#include "engine/io/file_io.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"

namespace fuzz {
namespace {

// The shipped table texts, read once per process.
const std::string& ShippedTable(std::string_view key) {
  static std::map<std::string, std::string, std::less<>> texts;
  auto it = texts.find(key);
  if (it == texts.end()) {
    std::filesystem::path file = ShippedResourcesDir() / "tables" / "0" / (std::string(key) + ".tsv");
    it = texts.emplace(std::string(key), engine::fileio::ReadFile(file).value_or("")).first;
  }
  return it->second;
}

}  // namespace

// The shipped tables with one of them (picked by the first byte) replaced by the rest of the input,
// loaded as at start-up, then the queries the game makes of them.
void FeedTables(std::span<const uint8_t> input) {
  if (input.empty()) return;
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  VTableManager& tables = VTableManager::Instance();
  const auto list = tables.Tables();
  const std::string_view replaced = list[input[0] % list.size()].first;
  const std::string text(AsText(input.subspan(1)));
  const bool loaded = tables.LoadTables([&](std::string_view key) {
    return key == replaced ? text : ShippedTable(key);
  });
  if (!loaded) return;
  VTableUtil::OnTableLoaded();
  const int maxLevel = VTableUtil::MaxLevelID();
  VTableUtil::MaxGroupLevelID();
  for (int level : {INT_MIN, -1, 0, 1, 2, 30, maxLevel, maxLevel + 1, INT_MAX}) {
    VTableUtil::GetSectionConfigByLevel(level);
    VTableUtil::GetSectionBorderType(level);
    VTableUtil::GetChapterConfigByLevel(level);
    VTableUtil::GetDecorBoosterByLevel(tables, level);
    VTableUtil::GetAdCd(level);
    VTableUtil::GetRandomSectionConfigByLevelAndGameType(2, level, level, [](int count) { return count - 1; });
    VTableUtil::GetRandomSectionConfigByChapter(1, level, [](int) { return 0; });
  }
  VTableUtil::Daily_challenge_first_level();
  VTableUtil::BeginnerPackEntry();
  VTableUtil::InManualHideWhiteList("Main_Map_Dialog");
}

}  // namespace fuzz
