// "map_unlock": levels at which a map feature opens; clearing the level before one returns to the map.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableMapUnlockEntry : TableEntry {
  enum ID { INVLAID_INDEX = -1, ID_ID, ID_LEVEL_UNLOCK, ID_DECORATION_UNLOCK, MAX_RECORD };
  void Load(const TableCells& cells);

  int Id = 0;
  int LevelUnlock = 0;
  std::string DecorationUnlock;
};

class VTableMapUnlock final : public KeyedTable<VTableMapUnlockEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "map_unlock";
  using enum VTableMapUnlockEntry::ID;
  VTableMapUnlock() : KeyedTable(TAB_FILE_DATA) {}
};
