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

// One "game_config" row of 112 cells: every integer cell holds its own column index, so a getter
// that reads the wrong column shows it; the float cells hold index + 0.5, the text cells "t" + index.
std::string GameConfigRow(int id);

}  // namespace table_tests
