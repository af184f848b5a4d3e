// "feature": feature switches; loaded, and read by nothing yet.
#pragma once

#include "gamedata/tables/keyed_table.h"

struct VTableFeatureEntry : TableEntry {
  // Enumerators are zero-based cell positions in sheet order, so MAX_RECORD comes out as 2, the
  // column count; a new column goes in before it.
  enum ID { INVLAID_INDEX = -1, ID_ID, ID_IS_OPEN_TORNMENT, MAX_RECORD };
  void Load(const TableCells& cells);

  int Id = 0;
  int IsOpenTornment = 0;
};

class VTableFeature final : public KeyedTable<VTableFeatureEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "feature";
  using enum VTableFeatureEntry::ID;
  VTableFeature() : KeyedTable(TAB_FILE_DATA) {}
};
