// The rows of the content table "booster" as this layer reads them, and the table's queries. The
// table class of the game data layer provides the rows through IBoosterRows.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "puzzle/model/item_type.h"

// How a booster is obtained (bits of BoosterRow::Type).
inline constexpr int BOOSTER_GET_TYPE_FREE = 1;
inline constexpr int BOOSTER_GET_TYPE_COIN = 2;
inline constexpr int BOOSTER_GET_TYPE_IAP = 4;
inline constexpr int BOOSTER_GET_TYPE_MAPELEMENT_UNLOCK = 8;

// One row, one field per column, in column order.
struct BoosterRow {
  std::string Id;
  int FunctionId = 0;
  std::string Name;
  std::string Title;
  std::array<std::string, 2> AwardName;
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

  // "" for any index but 0 and 1.
  const std::string& GetAwardNameByIndex(int i) const;
};

class IBoosterRows {
 public:
  virtual ~IBoosterRows() = default;
  virtual std::span<const BoosterRow> Rows() const = 0;  // in file order
};

namespace booster_queries {
const BoosterRow* GetEntryByID(const IBoosterRows& table, const std::string& id);
// The hint, pre-bonus, shuffle and blasting rows by their fixed ids; null for any other type.
const BoosterRow* GetBoosterByType(const IBoosterRows& table, ItemType type);
// COIN for "coin", else the FunctionId of the row with that id, else -1.
int GetItemTypeById(const IBoosterRows& table, const std::string& id);
}  // namespace booster_queries
