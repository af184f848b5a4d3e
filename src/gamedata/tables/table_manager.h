// VTableManager: the one registry of the 18 content tables. It loads them in registration order
// from a text provider and hands out each table and each row by key. A load is all or nothing: the
// tables are parsed into new objects and moved into the registry only when every one succeeded, so
// a faulty table set (say, after an A/B group change) never mixes with the one in use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/tables/table_ads_cd.h"
#include "gamedata/tables/table_booster.h"
#include "gamedata/tables/table_chapter.h"
#include "gamedata/tables/table_daily_challenge.h"
#include "gamedata/tables/table_decoration.h"
#include "gamedata/tables/table_feature.h"
#include "gamedata/tables/table_fish.h"
#include "gamedata/tables/table_game_config.h"
#include "gamedata/tables/table_how_to_play.h"
#include "gamedata/tables/table_iap_store.h"
#include "gamedata/tables/table_login_chest.h"
#include "gamedata/tables/table_map_unlock.h"
#include "gamedata/tables/table_pick_up_ui.h"
#include "gamedata/tables/table_pop_dialog.h"
#include "gamedata/tables/table_section.h"
#include "gamedata/tables/table_string.h"
#include "gamedata/tables/table_video.h"
#include "gamedata/tables/table_word_praise.h"

namespace engine {
class Bundle;
}

class VTableManager {
 public:
  // The whole text of a table by its file key; throws when the table cannot be read.
  using TextProvider = std::function<std::string(std::string_view fileKey)>;

  // The current run's registry (one per game context).
  static VTableManager& Instance();
  VTableManager();
  ~VTableManager();
  VTableManager(const VTableManager&) = delete;
  VTableManager& operator=(const VTableManager&) = delete;

  // Loading
  // True when all 18 tables loaded and replaced the previous set. On the first error nothing is
  // replaced and the error's message is logged; LastError() keeps it.
  bool LoadTables(const TextProvider& provider);
  const std::string& LastError() const { return lastError_; }
  // The text assets prefix + key of a bundle (the remote table set); a missing one fails the load.
  bool LoadTables(std::string_view prefix, engine::Bundle& bundle);
  // The resource texts "tables/{group}/{key}" (".tsv" or ".txt") of the engine's resources.
  static TextProvider ResourceProvider(int group);
  // Passes the text to the table registered under the key; nothing for an unknown key.
  void LoadOneTable(std::string_view fileKey, std::string_view text);
  // Raised by every successful LoadTables; derived caches compare it to know they are stale.
  int LoadCount() const { return loadCount_; }
  // The tables in registration and load order, as (file key, table).
  std::vector<std::pair<std::string_view, const VTableInterface*>> Tables() const;

  // Tables and rows
  const VTableVideo& GetVideo() const;
  VTableVideo::EntryPtr GetVideoByID(std::string_view id) const { return GetVideo().GetEntryByID(id); }
  const VTableAdsCd& GetAdsCd() const;
  VTableAdsCd::EntryPtr GetAdsCdByID(int id) const { return GetAdsCd().GetEntryByID(id); }
  const VTableMapUnlock& GetMapUnlock() const;
  VTableMapUnlock::EntryPtr GetMapUnlockByID(int id) const { return GetMapUnlock().GetEntryByID(id); }
  const VTablePickUpUi& GetPickUpUi() const;
  VTablePickUpUi::EntryPtr GetPickUpUiByID(int id) const { return GetPickUpUi().GetEntryByID(id); }
  const VTableDecoration& GetDecoration() const;
  VTableDecoration::EntryPtr GetDecorationByID(int id) const { return GetDecoration().GetEntryByID(id); }
  const VTableIapStore& GetIapStore() const;
  VTableIapStore::EntryPtr GetIapStoreByID(int id) const { return GetIapStore().GetEntryByID(id); }
  const VTableBooster& GetBooster() const;
  VTableBooster::EntryPtr GetBoosterByID(std::string_view id) const { return GetBooster().GetEntryByID(id); }
  const VTablePopDialog& GetPopDialog() const;
  VTablePopDialog::EntryPtr GetPopDialogByID(int id) const { return GetPopDialog().GetEntryByID(id); }
  const VTableLoginChest& GetLoginChest() const;
  VTableLoginChest::EntryPtr GetLoginChestByID(int id) const { return GetLoginChest().GetEntryByID(id); }
  const VTableString& GetString() const;
  VTableString& GetString();  // localization rewrites the language cells once
  VTableString::EntryPtr GetStringByID(std::string_view id) const { return GetString().GetEntryByID(id); }
  const VTableHowToPlay& GetHowToPlay() const;
  VTableHowToPlay::EntryPtr GetHowToPlayByID(std::string_view id) const { return GetHowToPlay().GetEntryByID(id); }
  const VTableFish& GetFish() const;
  VTableFish::EntryPtr GetFishByID(int id) const { return GetFish().GetEntryByID(id); }
  const VTableWordPraise& GetWordPraise() const;
  VTableWordPraise::EntryPtr GetWordPraiseByID(int id) const { return GetWordPraise().GetEntryByID(id); }
  const VTableSection& GetSection() const;
  VTableSection::EntryPtr GetSectionByID(int id) const { return GetSection().GetEntryByID(id); }
  const VTableChapter& GetChapter() const;
  VTableChapter::EntryPtr GetChapterByID(int id) const { return GetChapter().GetEntryByID(id); }
  const VTableDailyChallenge& GetDailyChallenge() const;
  VTableDailyChallenge::EntryPtr GetDailyChallengeByID(int id) const { return GetDailyChallenge().GetEntryByID(id); }
  const VTableGameConfig& GetGameConfig() const;
  VTableGameConfig::EntryPtr GetGameConfigByID(int id) const { return GetGameConfig().GetEntryByID(id); }
  const VTableFeature& GetFeature() const;
  VTableFeature::EntryPtr GetFeatureByID(int id) const { return GetFeature().GetEntryByID(id); }

  // The shop packs are re-ordered after a load (VTableUtil::OnTableLoaded).
  VTableIapStore& MutableIapStore();

 private:
  struct TableSet;

  std::unique_ptr<TableSet> tables_;
  std::string lastError_;
  int loadCount_ = 0;
};
