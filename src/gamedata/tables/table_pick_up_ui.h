// "pick_up_ui": the dialogs over which the main screens hide their own interface.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTablePickUpUiEntry : TableEntry {
  enum ID { INVLAID_INDEX = -1, ID_ID, ID_NAME, ID_UI_RESOURCE, MAX_RECORD };
  void Load(const TableCells& cells);

  int Id = 0;
  std::string Name;
  std::string UiResource;  // a dialog's resource name
};

class VTablePickUpUi final : public KeyedTable<VTablePickUpUiEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "pick_up_ui";
  using enum VTablePickUpUiEntry::ID;
  VTablePickUpUi() : KeyedTable(TAB_FILE_DATA) {}
};
