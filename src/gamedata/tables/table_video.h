// "video": one row per rewarded-video key: unlock level, cool-down, daily caps by purchase profile.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableVideoEntry : TableEntry {
  // The values are column positions counted from 0, so their order must follow the file. A new
  // column belongs before MAX_RECORD, which thereby stays the column count, here 11.
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_NAME, ID_UNLOCK_LEVEL, ID_WATCH_CD, ID_MAX_TIMES_FREE, ID_MAX_TIMES_SPECIAL,
    ID_MAX_TIMES_SPECIAL_LESS, ID_MAX_TIMES_SPECIAL_MORE, ID_MAX_TIMES_NO_SPECIAL_LESS,
    ID_MAX_TIMES_NO_SPECIAL_MORE, ID_REWARD_PARM,
    MAX_RECORD
  };
  void Load(const TableCells& cells);

  // The row's key, a string here, unlike the integer ids of many other tables.
  std::string Id;
  std::string Name;
  int UnlockLevel = 0;
  int WatchCd = 0;
  // The caps stay 0 until Load fills them.
  int MaxTimesFree = 0;
  int MaxTimesSpecial = 0;
  int MaxTimesSpecialLess = 0;
  int MaxTimesSpecialMore = 0;
  int MaxTimesNoSpecialLess = 0;
  int MaxTimesNoSpecialMore = 0;
  int RewardParm = 0;
};

class VTableVideo final : public KeyedTable<VTableVideoEntry, std::string> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "video";
  using enum VTableVideoEntry::ID;
  VTableVideo() : KeyedTable(TAB_FILE_DATA) {}
};
