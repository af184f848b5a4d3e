// "login_chest": reward chests of seven weighted slots (item id, count, weight).
#pragma once

#include <array>
#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableLoginChestEntry : TableEntry {
  // After the two leading columns each slot takes three cells, so the item id of zero-based slot i
  // is at 2 + 3 * i: slot 4 starts at 14, which is ID_ITEM_ID_5. Seven slots end at 22, and
  // MAX_RECORD is 23.
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_NAME,
    ID_ITEM_ID_1, ID_ITEM_NUM_1, ID_ITEM_WEIGHT_1, ID_ITEM_ID_2, ID_ITEM_NUM_2, ID_ITEM_WEIGHT_2,
    ID_ITEM_ID_3, ID_ITEM_NUM_3, ID_ITEM_WEIGHT_3, ID_ITEM_ID_4, ID_ITEM_NUM_4, ID_ITEM_WEIGHT_4,
    ID_ITEM_ID_5, ID_ITEM_NUM_5, ID_ITEM_WEIGHT_5, ID_ITEM_ID_6, ID_ITEM_NUM_6, ID_ITEM_WEIGHT_6,
    ID_ITEM_ID_7, ID_ITEM_NUM_7, ID_ITEM_WEIGHT_7,
    MAX_RECORD
  };
  // The three counts must stay equal, because one index selects a slot's id, number and weight
  // across the parallel arrays.
  static constexpr int ItemIdCount = 7;
  static constexpr int ItemNumCount = 7;
  static constexpr int ItemWeightCount = 7;
  void Load(const TableCells& cells);

  std::string GetItemIdByIndex(int i) const { return ValueAtOr(ItemId, i, std::string()); }
  int GetItemNumByIndex(int i) const { return ValueAtOr(ItemNum, i, -1); }
  // Outside 0 to 6 the answer is -1, which would lower a running weight sum; loops should stop at
  // ItemWeightCount.
  int GetItemWeightByIndex(int i) const { return ValueAtOr(ItemWeight, i, -1); }

  int Id = 0;
  std::string Name;
  std::array<std::string, ItemIdCount> ItemId;
  std::array<int, ItemNumCount> ItemNum{};
  std::array<int, ItemWeightCount> ItemWeight{};
};

class VTableLoginChest final : public KeyedTable<VTableLoginChestEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "login_chest";
  using enum VTableLoginChestEntry::ID;
  VTableLoginChest() : KeyedTable(TAB_FILE_DATA) {}
};
