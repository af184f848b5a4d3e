// "string": the game's texts, one row per text id and one column per language (EN, CHS).
// Localization reads the language cells by column from strCol.
#pragma once

#include <functional>
#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableStringEntry : TableEntry {
  enum ID { INVLAID_INDEX = -1, ID_ID, ID_NAME, ID_EN, ID_CHS, MAX_RECORD };
  static constexpr int FIRST_LANGUAGE_COLUMN = ID_EN;
  void Load(const TableCells& cells);

  std::string Id;
  std::string Name;
  std::string En;
  std::string Chs;
};

class VTableString final : public KeyedTable<VTableStringEntry, std::string> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "string";
  using enum VTableStringEntry::ID;
  VTableString() : KeyedTable(TAB_FILE_DATA) {}

  // Localization resolves the escapes of every language cell once, in place; rows held elsewhere
  // see the change, as they share these objects.
  void RewriteLanguageCells(const std::function<void(std::string& cell)>& rewrite);
};
