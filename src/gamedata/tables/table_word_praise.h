// "word_praise": the praise pictures shown for found words, drawn by weight.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableWordPraiseEntry : TableEntry {
  enum ID { INVLAID_INDEX = -1, ID_ID, ID_NAME, ID_TITLE, ID_WEIGHT, ID_ADVANCED_WORDS, MAX_RECORD };
  void Load(const TableCells& cells);

  int Id = 0;
  std::string Name;
  std::string Title;  // sprite in the atlas "Textures/words"
  int Weight = 0;     // 0: never drawn
  int AdvancedWords = 0;
};

class VTableWordPraise final : public KeyedTable<VTableWordPraiseEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "word_praise";
  using enum VTableWordPraiseEntry::ID;
  VTableWordPraise() : KeyedTable(TAB_FILE_DATA) {}
};
