// "chapter": chapters 1, 2, 3 ... in file order, each a run of sections with its map bundle.
#pragma once

#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableChapterEntry : TableEntry {
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_NAME, ID_BEGIN_SECTION, ID_END_SECTION, ID_TITLE, ID_TITLE_IMAGE, ID_ICON, ID_RESOURCE, ID_IS_OTA,
    ID_IS_LOCKED, ID_BOOSTER_ID, ID_CHAPTER_FISH, ID_BGM_RES, ID_DECORATION_REWARD_ICON, ID_BG_RES, ID_UNLOCK_RES,
    MAX_RECORD
  };
  void Load(const TableCells& cells);

  int Id = 0;
  std::string Name;
  int BeginSection = 0;
  int EndSection = 0;  // inclusive
  std::string Title;
  std::string TitleImage;
  std::string Icon;      // "_on" / "_off" are appended for the two sprites
  std::string Resource;  // map bundle name
  int IsOta = 0;         // 1: downloaded on demand
  int IsLocked = 0;
  std::string BoosterId;    // the decoration booster
  std::string ChapterFish;  // comma-separated fish ids
  std::string BgmRes;
  std::string DecorationRewardIcon;
  std::string BgRes;
  std::string UnlockRes;
};

class VTableChapter final : public KeyedTable<VTableChapterEntry, int> {
 public:
  static constexpr std::string_view TAB_FILE_DATA = "chapter";
  using enum VTableChapterEntry::ID;
  VTableChapter() : KeyedTable(TAB_FILE_DATA) {}
};
