// "section": runs of levels closed by a chest. Sections follow each other from level 1 without
// gaps; the last row's END_LEVEL is the highest level of the game.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableSectionEntry : TableEntry {
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_NAME, ID_BEGIN_LEVEL, ID_END_LEVEL, ID_CHEST_TYPE, ID_REWARD_ITEM_ID, ID_REWARD_NUM,
    ID_IS_IN_PACKAGE, ID_DAILY_GAME_BACKGROUND, ID_GAME_BACKGROUND, ID_GAME_FISH,
    MAX_RECORD
  };
  void Load(const TableCells& cells);

  int Id = 0;
  std::string Name;
  int BeginLevel = 0;
  int EndLevel = 0;  // inclusive
  int ChestType = 0;
  std::string RewardItemId;  // "coin" or a booster id
  int RewardNum = 0;
  int IsInPackage = 0;
  std::string DailyGameBackground;
  std::string GameBackground;
  std::string GameFish;  // comma-separated fish ids
};

class VTableSection final : public KeyedTable<VTableSectionEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "section";
  using enum VTableSectionEntry::ID;
  VTableSection() : KeyedTable(TAB_FILE_DATA) {}
};
