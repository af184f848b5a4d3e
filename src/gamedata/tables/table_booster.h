// "booster": one row per booster kind: its item kind, texts, icons, unlock level, price and the
// bits of how it is obtained (VTableUtil::BOOSTER_GET_TYPE_*).
#pragma once

#include <array>
#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableBoosterEntry : TableEntry {
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_FUNCTION_ID, ID_NAME, ID_TITLE, ID_AWARD_NAME_1, ID_AWARD_NAME_2, ID_UI_RESOURCE, ID_UNLOCK_LEVEL,
    ID_PARAM, ID_TYPE, ID_PRICE, ID_REWARD_RES_BIG, ID_HTP_ID, ID_HTP_DESC, ID_GAME_RES, ID_UNLOCK_GIFT,
    MAX_RECORD
  };
  static constexpr int AwardNameCount = 2;
  void Load(const TableCells& cells);

  std::string GetAwardNameByIndex(int i) const { return ValueAtOr(AwardName, i, std::string()); }

  std::string Id;
  int FunctionId = 0;  // an ItemType value
  std::string Name;
  std::string Title;
  std::array<std::string, AwardNameCount> AwardName;
  std::string UiResource;
  int UnlockLevel = 0;
  int Param = 0;
  int Type = 0;
  int Price = 0;
  std::string RewardResBig;
  int HtpId = 0;
  std::string HtpDesc;
  std::string GameRes;
  int UnlockGift = 0;
};

class VTableBooster final : public KeyedTable<VTableBoosterEntry, std::string> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "booster";
  using enum VTableBoosterEntry::ID;
  VTableBooster() : KeyedTable(TAB_FILE_DATA) {}
};
