/*
 * Finds booster rows by id or item type and maps an id to its type number, scanning the table from
 * the front on each query.
 */
#include "puzzle/model/booster_rows.h"

const std::string& BoosterRow::GetAwardNameByIndex(int i) const {
  // Static, so the returned reference outlives the call.
  static const std::string empty;
  return i == 0 || i == 1 ? AwardName[static_cast<size_t>(i)] : empty;
}

namespace booster_queries {

// The first row wins if an id occurs twice. The pointer refers to the table's own row and is valid
// only as long as that row.
const BoosterRow* GetEntryByID(const IBoosterRows& table, const std::string& id) {
  for (const BoosterRow& row : table.Rows())
    if (row.Id == id) return &row;
  return nullptr;
}

const BoosterRow* GetBoosterByType(const IBoosterRows& table, ItemType type) {
  switch (type) {
    case ItemType::RANDOM_HINT: return GetEntryByID(table, "random_hint");
    case ItemType::POINT_HINT: return GetEntryByID(table, "designated_hint");
    case ItemType::MULTI_HINT: return GetEntryByID(table, "multi_hint");
    case ItemType::PRE_BONUS: return GetEntryByID(table, "pre_bonus_words");
    case ItemType::SHUFFLE: return GetEntryByID(table, "shuffle");
    case ItemType::BLASTING: return GetEntryByID(table, "blasting");
    default: return nullptr;
  }
}

int GetItemTypeById(const IBoosterRows& table, const std::string& id) {
  // Answered before the table is searched, so coins need no row.
  if (id == "coin") return static_cast<int>(ItemType::COIN);
  const BoosterRow* row = GetEntryByID(table, id);
  return row ? row->FunctionId : -1;
}

}  // namespace booster_queries
