// Row loading of the small tables read by game data itself and the tutorial.
#include <memory>

#include "gamedata/tables/table_feature.h"
#include "gamedata/tables/table_how_to_play.h"
#include "gamedata/tables/table_pick_up_ui.h"
#include "gamedata/tables/table_string.h"

void VTableStringEntry::Load(const TableCells& c) {
  Id = c.Text(ID_ID);
  Name = c.Text(ID_NAME);
  En = c.Text(ID_EN);
  Chs = c.Text(ID_CHS);
}

void VTableString::RewriteLanguageCells(const std::function<void(std::string& cell)>& rewrite) {
  for (const EntryPtr& row : entries()) {
    // Rows are made mutable by this table alone; everyone else reads them as const.
    auto entry = std::const_pointer_cast<Entry>(row);
    for (size_t i = Entry::FIRST_LANGUAGE_COLUMN; i < entry->strCol.size(); ++i) rewrite(entry->strCol[i]);
    entry->En = entry->strCol[ID_EN];
    entry->Chs = entry->strCol[ID_CHS];
  }
}

void VTableFeatureEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  IsOpenTornment = c.Int(ID_IS_OPEN_TORNMENT);
}

void VTablePickUpUiEntry::Load(const TableCells& c) {
  Id = c.Int(ID_ID);
  Name = c.Text(ID_NAME);
  UiResource = c.Text(ID_UI_RESOURCE);
}

void VTableHowToPlayEntry::Load(const TableCells& c) {
  Id = c.Text(ID_ID);
  Name = c.Text(ID_NAME);
  Order = c.Int(ID_ORDER);
  Title = c.Text(ID_TITLE);
  Info = c.Text(ID_INFO);
  Resource = c.Text(ID_RESOURCE);
}
