// Loads a table set made of the given texts into the registry (tables not named are empty) and
// runs the post-load step, as the runtime root does after every load.
#pragma once

#include <map>
#include <string>

#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"

namespace table_tests {

using Texts = std::map<std::string, std::string, std::less<>>;

inline bool LoadSet(const Texts& texts) {
  const bool loaded = VTableManager::Instance().LoadTables([&texts](std::string_view key) {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
  });
  if (loaded) VTableUtil::OnTableLoaded();
  return loaded;
}

// Rows with the columns the queries read; the others hold plain filler.
inline std::string Section(int id, int begin, int end) {
  return std::to_string(id) + "\ts\t" + std::to_string(begin) + "\t" + std::to_string(end) + "\t0\tcoin\t10\t0\t\t\t\n";
}
inline std::string Chapter(int id, int beginSection, int endSection, const std::string& booster,
                           const std::string& bundle = "chapter") {
  return std::to_string(id) + "\tc\t" + std::to_string(beginSection) + "\t" + std::to_string(endSection) +
         "\tT\tTI\tI\t" + bundle + "\t0\t0\t" + booster + "\t\t\t\t\t\n";
}
inline std::string Booster(const std::string& id, int function, int unlockLevel) {
  return id + "\t" + std::to_string(function) + "\tn\tT\tA1\tA2\tIcon/" + id + "\t" + std::to_string(unlockLevel) +
         "\t0\t2\t50\tbig\t1\tdesc\tgame\t0\n";
}

// One "game_config" row of 112 cells: every integer cell holds its own column index, so a getter
// that reads the wrong column shows it; the float cells hold index + 0.5, the text cells "t" + index.
std::string GameConfigRow(int id);

}  // namespace table_tests
