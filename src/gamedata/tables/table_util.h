// VTableUtil: the game configuration row and the queries that combine several tables (highest
// level, section and chapter of a level, boosters by kind, advert cool-downs, the beginner pack).
// Its caches are rebuilt whenever the registry has loaded a new table set.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/tables/item_type.h"
#include "gamedata/tables/table_manager.h"

class VTableUtil {
 public:
  // Shop pack kinds (the "iap_store" TYPE) and switches
  static constexpr std::string_view IAP_TYPE_COIN = "coin";
  static constexpr std::string_view IAP_TYPE_PREBONUS = "pre_bonus";
  static constexpr std::string_view IAP_TYPE_NOAD = "remove_ads";
  static constexpr std::string_view IAP_TYPE_BOOSTER = "booster";
  static constexpr std::string_view IAP_TYPE_NOAD_PACKAGE = "no_ads_package";
  static constexpr std::string_view IAP_TYPE_BEGINNER = "beginner";
  static constexpr std::string_view IAP_TYPE_FREE_LOOP = "free_loop";
  static constexpr std::string_view IAP_TYPE_PAID_LOOP = "paid_loop";
  static constexpr int IAP_FORBIDDEN = 1;

  // Pop-up names
  static constexpr std::string_view POPUP_NAME_PACK = "package";
  static constexpr std::string_view POPUP_NAME_RATING = "rating";
  static constexpr std::string_view POPUP_NAME_DAILY_REWARD = "daily_reward";
  static constexpr std::string_view POPUP_NAME_FB_LOGIN = "fb_login";
  static constexpr std::string_view POPUP_NAME_WEEKEND_ACTIVITY = "weekend_activity";

  // Bits of the booster table's TYPE
  static constexpr int BOOSTER_GET_TYPE_FREE = 1;
  static constexpr int BOOSTER_GET_TYPE_COIN = 2;
  static constexpr int BOOSTER_GET_TYPE_IAP = 4;
  static constexpr int BOOSTER_GET_TYPE_MAPELEMENT_UNLOCK = 8;

  // After every load
  // Sorts the shop packs by ORDER and marks the caches stale.
  static void OnTableLoaded();

  // Game configuration
  // Row 1, looked up on every read; null when absent.
  static VTableGameConfig::EntryPtr GameConfig();

  // Levels, sections and chapters
  static int MaxLevelID();       // END_LEVEL of the last section row; 0 without sections
  static int MaxGroupLevelID();  // the number of groups of three levels
  static VTableSection::EntryPtr GetSectionConfigByLevel(int level);
  static int GetSectionIdByLevel(int level);   // 1 when no section holds the level
  static int GetSectionBorderType(int level);  // -1 first level, 1 last level, 0 inside or none
  static VTableChapter::EntryPtr GetChapterConfigBySection(int section);
  static int GetChapterIdBySection(int section);  // 0 when none
  static VTableChapter::EntryPtr GetChapterConfigByLevel(int level);

  // Random sections, for replays and master play. `randomIndex(count)` answers in [0, count); none draws
  // from the run's global generator.
  using RandomIndex = std::function<int(int count)>;
  static VTableSection::EntryPtr GetRandomSectionConfigByChapter(int chapterId, int safeLevel,
                                                                 const RandomIndex& randomIndex = {});
  static VTableSection::EntryPtr GetRandomSectionConfigByLevelAndGameType(int gameType, int level, int safeLevel,
                                                                          const RandomIndex& randomIndex = {});

  // Boosters and items
  static VTableBooster::EntryPtr GetDecorBoosterByLevel(const VTableManager& manager, int level);
  static VTableBooster::EntryPtr GetBoosterByType(const VTableManager& manager, ItemType kind);
  static std::vector<VTableBooster::EntryPtr> GetBoostersByType(const VTableManager& manager, ItemType kind);
  static ItemType GetItemTypeById(std::string_view boosterId);
  static std::optional<std::string> GetItemResIcon(std::string_view itemId);
  static bool IsBoosterUnlock(std::string_view boosterId, int playerLevel);

  // Shop packs and adverts
  static VTableIapStore::EntryPtr BeginnerPackEntry();
  static int GetBoosterCount(const VTableIapStore::Entry& pack, ItemType& kind);
  static int GetAdCd(int level);  // 60 when no row holds the level

  // Daily challenge
  static std::tm DailyChallengeNow(std::time_t localTimestamp);
  // DAILY_CHALLENGE_FIRST_LEVEL ("yyyyMMdd") as a day number since the daily epoch 2019-01-01;
  // nothing when the text is not such a date or there is no configuration row.
  static std::optional<int> Daily_challenge_first_level();

  // Dialogs over which the main screens hide their own interface ("pick_up_ui")
  static bool InManualHideWhiteList(std::string_view dialogName, const std::vector<std::string>& excepts = {});

  struct Color {
    float r = 1, g = 1, b = 1, a = 1;
  };
  static Color GetColor(int data, int type, bool daily);  // white for any arguments
};
