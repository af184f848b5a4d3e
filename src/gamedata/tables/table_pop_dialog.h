// "pop_dialog": the pop-up candidates, their moment ("game_in", "level_pass", "map_in",
// "pregame_close"), order and ask limit.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTablePopDialogEntry : TableEntry {
  enum ID { INVLAID_INDEX = -1, ID_ID, ID_NAME, ID_DIALOG, ID_CONDITION, ID_EAT, ID_DIALOG_ORDER, ID_CHECK_NUM, MAX_RECORD };
  void Load(const TableCells& cells);

  int Id = 0;
  std::string Name;
  std::string Dialog;
  std::string Condition;
  int Eat = 0;
  int DialogOrder = 0;
  int CheckNum = 0;  // 0 or less: without limit
};

class VTablePopDialog final : public KeyedTable<VTablePopDialogEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "pop_dialog";
  using enum VTablePopDialogEntry::ID;
  VTablePopDialog() : KeyedTable(TAB_FILE_DATA) {}
};
