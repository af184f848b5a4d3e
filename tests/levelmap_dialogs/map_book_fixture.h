// The map book's test journey: chapter 1 (levels 1-24) has five handbook decorations (unlocking at
// 4, 10, 13, 20, 22) and one that is not in the book (7), and five fish (from the start, 4, 7, 10,
// 13); chapter 2 holds 25-30 and the master level, a decoration at 26 and a fish at 28. The other tables are the shipped ones of group 0,
// or all of them with `shipped`. The book is pushed on the real dialog stack from its scene file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "gamedata/texts/localization_manager.h"
#include "levelmap/dialogs/main_map_book_dialog.h"
#include "levelmap/journey_fixture.h"
#include "puzzle_dialogs/round_dialogs.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace map_book_test {

using State = MainMapBookDialog::MapBookState;

inline std::string ChapterRow(int id, int beginSection, int endSection, const std::string& titleImage,
                       const std::string& fish) {
  const std::string nn = id < 10 ? "0" + std::to_string(id) : std::to_string(id);
  return std::to_string(id) + "\tc\t" + std::to_string(beginSection) + "\t" + std::to_string(endSection) +
         "\tTID_CHAPTER_" + nn + "_TITLE\t" + titleImage + "\tMapBook/chapter_icon_" + nn + "\tchapter\t0\t0\tdecor_" +
         nn + "\t" + fish + "\tbgm_map_01\tIcon/decor_reward_" + nn + "\t\t\n";
}

inline std::string Decoration(int id, int unlockLevel, const std::string& objectRes, bool handbook) {
  std::string row = journey_test::Decoration(id, unlockLevel, objectRes);
  if (!handbook) row.replace(row.find("\t" + objectRes + "\t1\t") + objectRes.size() + 2, 1, "0");
  return row;
}

class MapBookTest : public journey_test::JourneyTest {
 protected:
  void SetUp() override {
    LoadTables();
    ui::InitUiFramework();
    InitRoundDialogs();
    MainMapBookDialog::Register();
  }
  // The shipped tables of group 0 with the journey's tables replaced by the fixture's.
  void LoadTables() {
    VTableManager::TextProvider provider = VTableManager::ResourceProvider(0);
    journey_test::Texts changed = {
        {"chapter", ChapterRow(1, 1, 2, "MapBook/chapter_title_01", "1,2,3,4,5") +
                        ChapterRow(2, 3, 3, titleOfChapter2, "1")},
        {"section", journey_test::Section(1, 1, 12) + journey_test::Section(2, 13, 24, 1) +
                        journey_test::Section(3, 25, 30)},
        {"decoration", Decoration(101, 4, "deco_1", true) + Decoration(102, 7, "deco_2", false) +
                           Decoration(103, 10, "deco_3", true) + Decoration(104, 13, "deco_4", true) +
                           Decoration(105, 20, "deco_5", true) + Decoration(106, 22, "deco_6", true) +
                           Decoration(201, 26, "deco_1", true)},
        {"fish", journey_test::Fish(1, -1) + journey_test::Fish(2, 4) + journey_test::Fish(3, 7) +
                     journey_test::Fish(4, 10) + journey_test::Fish(5, 13) + journey_test::Fish(6, 28)},
        {"booster", table_tests::Booster("decor_01", 6, 1) + table_tests::Booster("decor_02", 6, 1)},
        {"map_unlock", ""},
    };
    if (shipped) changed.clear();
    ASSERT_TRUE(VTableManager::Instance().LoadTables([&](std::string_view key) {
      auto it = changed.find(key);
      return it != changed.end() ? it->second : provider(key);
    }));
    VTableUtil::OnTableLoaded();
    VLocalizationManager::Instance()->Init();
  }

  // The book pushed over a player at `level` and initialised on chapter 1, one frame on.
  MainMapBookDialog* Open(int level, bool fish) {
    Start(level);
    if (!manager) manager = VUIManager::LoadRoot();
    if (!manager) return nullptr;
    auto* book = manager->PushDialog<MainMapBookDialog>(MainMapBookDialog::kAssetName);
    if (!book) return nullptr;
    book->showFish = fish;
    book->Init(1);
    Frames(2);
    return book;
  }

  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) { return c && c->gameObject().ActiveSelf(); }
  static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "<none>"; }
  // Per cell of every page: "U" unlocked, "L" locked (decorations or fish), "-" empty.
  static std::string Cells(MainMapBookDialog& book) {
    std::string out;
    for (const auto& page : book.Pages()) {
      if (!out.empty()) out += "|";
      for (int k = 0; k < MainMapBookDialog::kCellsPerPage; ++k) {
        const MainMapBookViewItem& c = *page->items[k];
        out += Shown(c.unlockRoot) || Shown(c.unlockFishRoot) ? "U" : Shown(c.lockRoot) || Shown(c.lockFishRoot) ? "L" : "-";
      }
    }
    return out;
  }
  static MainMapBookViewItem& Cell(MainMapBookDialog& book, int page, int k) { return *book.Pages()[page]->items[k]; }
  static bool TabSelected(MainMapBookDialog& book, int chapter) {
    for (const auto& tab : book.ChapterButtons())
      if (tab->id == chapter) return Shown(tab->selectRoot) && !Shown(tab->unSelectRoot);
    return false;
  }
  static int Page(MainMapBookDialog& book) { return book.View()->scrollSnap->CurrentPage(); }

  std::string titleOfChapter2 = "MapBook/chapter_title_02";
  bool shipped = false;
  VUIManager* manager = nullptr;
};

}  // namespace map_book_test
