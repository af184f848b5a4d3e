// table_check [RESOURCES_DIR]: loads the 18 content tables of each A/B group through VTableManager,
// prints their row counts and MaxLevelID, and checks what the journey and the texts rely on:
// sections from level 1 on without gaps in whole groups of three, chapters 1..n covering them with
// a decoration booster each, game configuration row 1, twelve months, the seven video keys, every
// text id that a table names present in "string", no text id with a space, and no carriage return
// in any table.
// Exit status 0 when every group loads and passes.
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gamedata/tables/item_type.h"
#include "gamedata/tables/ota_config.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"

namespace {

// Checks one group and counts its faults in `errors_`. A failed check is printed and the rest
// still run, so one pass lists many faults; only a failed load ends Run early. The count is never
// reset, so each group needs its own object.
class GroupCheck {
 public:
  explicit GroupCheck(int group) : group_(group) {}

  bool Run(VTableManager& tables) {
    const auto provider = VTableManager::ResourceProvider(group_);
    if (!tables.LoadTables(provider)) return Fail("load: " + tables.LastError());
    // Has to come after the load and before Report and CheckFixedRows, which ask VTableUtil about
    // the tables just loaded.
    VTableUtil::OnTableLoaded();
    for (const auto& [key, table] : tables.Tables()) {
      // Searches the provider's raw text, not the parsed rows, so a carriage return is found
      // wherever it stands in the table.
      if (provider(key).find('\r') != std::string::npos) Fail(std::string(key) + ": carriage return in the text");
    }
    Report(tables);
    CheckJourney(tables);
    CheckFixedRows(tables);
    CheckTextIds(tables);
    return errors_ == 0;
  }

 private:
  // Returns false so that Run can return a load failure directly; the other callers ignore the
  // result and go on.
  bool Fail(const std::string& what) {
    std::cout << "  ERROR group " << group_ << ": " << what << "\n";
    ++errors_;
    return false;
  }

  // Runs before the checks, so the counts are printed even for a group that then fails them.
  void Report(const VTableManager& tables) {
    std::cout << "group " << group_ << ": MaxLevelID " << VTableUtil::MaxLevelID() << "\n ";
    auto count = [](const auto& table) { return table.entries().size(); };
    std::cout << " video " << count(tables.GetVideo()) << ", ads_cd " << count(tables.GetAdsCd()) << ", map_unlock "
              << count(tables.GetMapUnlock()) << ", pick_up_ui " << count(tables.GetPickUpUi()) << ", decoration "
              << count(tables.GetDecoration()) << ", iap_store " << count(tables.GetIapStore()) << ", booster "
              << count(tables.GetBooster()) << ", pop_dialog " << count(tables.GetPopDialog()) << ", login_chest "
              << count(tables.GetLoginChest()) << ",\n  string " << count(tables.GetString()) << ", how_to_play "
              << count(tables.GetHowToPlay()) << ", fish " << count(tables.GetFish()) << ", word_praise "
              << count(tables.GetWordPraise()) << ", section " << count(tables.GetSection()) << ", chapter "
              << count(tables.GetChapter()) << ", daily_challenge " << count(tables.GetDailyChallenge())
              << ", game_config " << count(tables.GetGameConfig()) << ", feature " << count(tables.GetFeature()) << "\n";
  }

  void CheckJourney(const VTableManager& tables) {
    const auto& sections = tables.GetSection().entries();
    if (sections.empty()) {
      Fail("section: no rows");
      return;
    }
    // Rows are taken in file order, each starting one past the previous end: after levels 1 to 30
    // the next section must begin at 31.
    int nextLevel = 1;
    for (const auto& s : sections) {
      const std::string name = "section " + std::to_string(s->Id);
      if (s->BeginLevel != nextLevel) Fail(name + ": begins at " + std::to_string(s->BeginLevel) + ", expected " +
                                           std::to_string(nextLevel));
      // Levels 4 to 9 pass: 3 levels come before them and they number 6. Levels 4 to 8 fail with
      // 5. The last test is needed for reversed ranges such as 4 to 3, whose length of 0 also
      // divides by three.
      if ((s->BeginLevel - 1) % 3 != 0 || (s->EndLevel - s->BeginLevel + 1) % 3 != 0 || s->EndLevel < s->BeginLevel)
        Fail(name + ": not whole groups of three levels");
      if (s->EndLevel >= 100000) Fail(name + ": level ids must stay below 100000");
      // Continues from this section's own end even after a mismatch, so one gap is reported once
      // and not again for every later section.
      nextLevel = s->EndLevel + 1;
    }
    const auto& chapters = tables.GetChapter().entries();
    // The first chapter must open with the first section, whatever its id, while chapter ids
    // themselves start at 1. Reading front() relies on the early return for an empty section
    // table.
    int nextSection = sections.front()->Id;
    int expectedId = 1;
    for (const auto& c : chapters) {
      const std::string name = "chapter " + std::to_string(c->Id);
      if (c->Id != expectedId++) Fail(name + ": chapters must be 1, 2, 3 ... in file order");
      if (c->BeginSection != nextSection) Fail(name + ": does not start right after the previous chapter");
      // Walks ids, not rows, so section ids must have no gaps inside a chapter.
      for (int id = c->BeginSection; id <= c->EndSection; ++id) {
        if (!tables.GetSectionByID(id)) Fail(name + ": section " + std::to_string(id) + " missing");
      }
      auto booster = tables.GetBoosterByID(c->BoosterId);
      // A row with the right id is not enough, it must also be a decoration. The null test comes
      // first because the second half reads the row.
      if (!booster || booster->FunctionId != static_cast<int>(ItemType::DECOR))
        Fail(name + ": decoration booster \"" + c->BoosterId + "\" missing");
      nextSection = c->EndSection + 1;
    }
    // The loop has already checked that each chapter follows the one before, so comparing the last
    // end is enough to show that the sections are covered. The empty test must stay first, as
    // back() needs an element.
    if (chapters.empty() || chapters.back()->EndSection != sections.back()->Id)
      Fail("chapter: the chapters do not cover every section");
  }

  void CheckFixedRows(const VTableManager& tables) {
    if (!VTableUtil::GameConfig()) Fail("game_config: row 1 missing");
    for (int month = 1; month <= 12; ++month) {
      if (!tables.GetDailyChallengeByID(month)) Fail("daily_challenge: month " + std::to_string(month) + " missing");
    }
    for (const char* key : {"video_coin", "ratio", "ratio3", "pre_auto_hint", "free_challenge", "level_chest",
                            "feed_surprise"}) {
      if (!tables.GetVideoByID(key)) Fail(std::string("video: key \"") + key + "\" missing");
    }
    for (ItemType kind : {ItemType::RANDOM_HINT, ItemType::POINT_HINT, ItemType::MULTI_HINT, ItemType::PRE_BONUS,
                          ItemType::SHUFFLE, ItemType::BLASTING}) {
      // Looked up by kind, unlike the chapters' boosters, which are looked up by id.
      if (!VTableUtil::GetBoosterByType(tables, kind))
        Fail("booster: no row for item kind " + std::to_string(static_cast<int>(kind)));
    }
  }

  // Cells that name text ids, alone or in comma-separated lists.
  void CheckTextIds(const VTableManager& tables) {
    // Scans every cell in `strCol` and lets the prefix decide, so no list of text columns has to
    // be kept per table. A cell "TID_A,5,TID_B" looks up TID_A and TID_B and passes over 5.
    auto check = [&](std::string_view table, const auto& rows) {
      for (const auto& row : rows) {
        for (const std::string& cell : row->strCol) {
          std::stringstream pieces(cell);
          std::string piece;
          while (std::getline(pieces, piece, ',')) {
            // Searching back from position 0 can match only at the start of the piece, so this is
            // a prefix test.
            if (piece.rfind("TID_", 0) == 0 && !tables.GetStringByID(piece))
              Fail(std::string(table) + ": text id " + piece + " has no row in \"string\"");
          }
        }
      }
    };
    check("decoration", tables.GetDecoration().entries());
    check("booster", tables.GetBooster().entries());
    check("how_to_play", tables.GetHowToPlay().entries());
    check("fish", tables.GetFish().entries());
    check("chapter", tables.GetChapter().entries());
    check("daily_challenge", tables.GetDailyChallenge().entries());
    check("iap_store", tables.GetIapStore().entries());
    // Translate turns every space of an id into "_", so an id with a space can never be found.
    for (const auto& row : tables.GetString().entries()) {
      if (row->Id.find(' ') != std::string::npos) Fail("string: text id \"" + row->Id + "\" holds a space");
    }
  }

  int group_;
  int errors_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  engine::EngineOptions options;
  options.resourcesDir = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path("resources");
  // Must exist before the first group loads: it alone is given the resources folder, and
  // ResourceProvider receives just a group number.
  engine::Engine eng(options);
  // Load faults still reach the output, because Run prints LastError itself.
  engine::Log::SetOutputEnabled(false);
  int failed = 0;
  for (int group = 0; group < OTAConfig::GROUP_COUNT; ++group) {
    // All groups share one VTableManager, so they run one after another and each Run loads its own
    // tables before checking. A failed group does not stop the later ones.
    if (!GroupCheck(group).Run(VTableManager::Instance())) ++failed;
  }
  std::cout << (failed ? "table_check: FAILED" : "table_check: all groups pass") << "\n";
  return failed ? 1 : 0;
}
