// "how_to_play": the pages of the how-to-play dialog; a booster's page has the booster's HTP_ID
// in decimal as its key.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableHowToPlayEntry : TableEntry {
  enum ID { INVLAID_INDEX = -1, ID_ID, ID_NAME, ID_ORDER, ID_TITLE, ID_INFO, ID_RESOURCE, MAX_RECORD };
  void Load(const TableCells& cells);

  std::string Id;
  std::string Name;
  int Order = 0;
  std::string Title;     // text id
  std::string Info;      // text id
  std::string Resource;  // the page's animated object
};

class VTableHowToPlay final : public KeyedTable<VTableHowToPlayEntry, std::string> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "how_to_play";
  using enum VTableHowToPlayEntry::ID;
  VTableHowToPlay() : KeyedTable(TAB_FILE_DATA) {}
};
