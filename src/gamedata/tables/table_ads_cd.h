// "ads_cd": interstitial cool-downs by level range; the first row in file order that holds a level wins.
#pragma once

#include "gamedata/tables/keyed_table.h"

struct VTableAdsCdEntry : TableEntry {
  enum ID { INVLAID_INDEX = -1, ID_ID, ID_LEVEL_START, ID_LEVEL_END, ID_CD_TIME, MAX_RECORD };
  void Load(const TableCells& cells);

  int Id = 0;
  int LevelStart = 0;
  int LevelEnd = 0;  // inclusive
  int CdTime = 0;
};

class VTableAdsCd final : public KeyedTable<VTableAdsCdEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "ads_cd";
  using enum VTableAdsCdEntry::ID;
  VTableAdsCd() : KeyedTable(TAB_FILE_DATA) {}
};
