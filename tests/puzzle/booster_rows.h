// Booster rows and game settings as a test writes them, loaded into the game's tables the way the
// table files are read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "gamedata/tables/table_game_config.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_text.h"

namespace puzzle_test {

inline VTableBooster::EntryPtr BoosterRow(const std::string& id, int type, int price, int unlockLevel = 1,
                                          int param = 0) {
  auto row = std::make_shared<VTableBoosterEntry>();
  row->Id = id;
  row->Title = "TID_BOOSTER_" + id;
  row->HtpDesc = "how " + id + " works";
  row->Type = type;
  row->Price = price;
  row->UnlockLevel = unlockLevel;
  row->Param = param;
  return row;
}

// The booster table becomes exactly these rows, in this order.
inline void LoadBoosterRows(const std::vector<VTableBooster::EntryPtr>& rows) {
  std::string text;
  for (const VTableBooster::EntryPtr& r : rows) {
    const std::vector<std::string> cells = {
        r->Id, std::to_string(r->FunctionId), r->Name, r->Title, r->AwardName[0], r->AwardName[1], r->UiResource,
        std::to_string(r->UnlockLevel), std::to_string(r->Param), std::to_string(r->Type), std::to_string(r->Price),
        r->RewardResBig, std::to_string(r->HtpId), r->HtpDesc, r->GameRes, std::to_string(r->UnlockGift)};
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
    text += "\n";
  }
  VTableManager::Instance().LoadOneTable(VTableBooster::TAB_FILE_DATA, text);
}

// The shipped game settings with one integer column changed.
inline void LoadGameConfigWith(VTableGameConfigEntry::ID column, int value) {
  std::optional<std::string> text = engine::Engine::Current().GetResources().LoadText("tables/0/game_config");
  if (!text) return;
  std::vector<std::string> cells = table_text::SplitCells(table_text::SplitRows(*text).front());
  cells[static_cast<size_t>(column)] = std::to_string(value);
  std::string row;
  for (size_t i = 0; i < cells.size(); ++i) row += (i ? "\t" : "") + cells[i];
  VTableManager::Instance().LoadOneTable(VTableGameConfig::TAB_FILE_DATA, row);
}

}  // namespace puzzle_test
