/*
 * Answers questions that span several content tables, such as which section, chapter or booster
 * belongs to a level. Level queries search a sorted range list held in a cache of the current game
 * context; CurrentCaches compares its load count with the registry's on each access and rebuilds
 * the set when they differ. Chapter queries go from level to section to chapter. A lookup without
 * a match gives null or a fixed fallback, so callers must test the pointers they receive.
 */
#include "gamedata/tables/table_util.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include "engine/core/log.h"
#include "foundation/context/game_context.h"
#include "foundation/toolbox/random_generator.h"

namespace {

VTableManager& Tables() { return VTableManager::Instance(); }

// Derived views of the loaded tables, one set per run (game context), rebuilt when the registry's load
// count moves on, so that an A/B group change never answers from the previous group's rows.
struct Caches {
  // One section's levels, both ends inclusive.
  struct SectionRange {
    int begin;
    int end;
    VTableSection::EntryPtr section;
  };
  // The registry load count these views were built from; -1 marks a set not yet built.
  int loadCount = -1;
  std::vector<SectionRange> rangeSection;  // sorted by lower bound
  // The transparent comparator lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> whiteList;
  std::vector<VTableBooster::EntryPtr> decorConfigCache;
};

Caches& CurrentCaches() {
  Caches& caches = KivSDK::GameContext::Current().Get<Caches>();
  const VTableManager& tables = Tables();
  if (caches.loadCount == tables.LoadCount()) return caches;
  // Emptying the set first matters, as the loops below append and would otherwise mix old rows
  // with new ones.
  caches = Caches{};
  caches.loadCount = tables.LoadCount();
  for (const auto& section : tables.GetSection().entries())
    caches.rangeSection.push_back({section->BeginLevel, section->EndLevel, section});
  // The binary search in GetSectionConfigByLevel needs this order; sections with an equal first
  // level keep their table order.
  std::stable_sort(caches.rangeSection.begin(), caches.rangeSection.end(),
                   [](const Caches::SectionRange& a, const Caches::SectionRange& b) { return a.begin < b.begin; });
  for (const auto& row : tables.GetPickUpUi().entries()) caches.whiteList.insert(row->UiResource);
  for (const auto& booster : tables.GetBooster().entries()) {
    if (booster->FunctionId == static_cast<int>(ItemType::DECOR)) caches.decorConfigCache.push_back(booster);
  }
  return caches;
}

VTableSection::EntryPtr DrawSection(const std::vector<VTableSection::EntryPtr>& candidates,
                                    const VTableUtil::RandomIndex& randomIndex) {
  if (candidates.empty()) return nullptr;
  const int count = static_cast<int>(candidates.size());
  // The index may come from the caller, so it is checked below, and one out of range gives null
  // instead of a read past the list.
  const int index = randomIndex ? randomIndex(count) : GlobalRandom().Get().Next(0, count);
  return index >= 0 && index < count ? candidates[static_cast<size_t>(index)] : nullptr;
}

// The sections up to the one holding the safe level, from `firstId` on.
std::vector<VTableSection::EntryPtr> SectionsUpToSafeLevel(int firstId, int safeLevel) {
  // A safe level outside the sections gives id 1, which then closes the range. If `firstId` lies
  // above the last id the list stays empty, and DrawSection turns that into null.
  const int lastId = VTableUtil::GetSectionIdByLevel(safeLevel);
  std::vector<VTableSection::EntryPtr> candidates;
  for (const auto& section : Tables().GetSection().entries()) {
    if (section->Id >= firstId && section->Id <= lastId) candidates.push_back(section);
  }
  return candidates;
}

}  // namespace

void VTableUtil::OnTableLoaded() {
  Tables().MutableIapStore().SortByOrder();
  // Called for its side effect: after a new load the caches are rebuilt here and not during the
  // first query.
  CurrentCaches();
}

VTableGameConfig::EntryPtr VTableUtil::GameConfig() { return Tables().GetGameConfigByID(1); }

int VTableUtil::MaxLevelID() {
  const auto& sections = Tables().GetSection().entries();
  // Takes the last row, not the largest value, so the section rows must be in level order.
  return sections.empty() ? 0 : sections.back()->EndLevel;
}

// Rounds up to whole groups: 9 levels give 8 / 3 + 1 = 3, 10 give 9 / 3 + 1 = 4. Without sections,
// -1 / 3 truncates to 0 and the result is 1.
int VTableUtil::MaxGroupLevelID() { return (MaxLevelID() - 1) / 3 + 1; }

VTableSection::EntryPtr VTableUtil::GetSectionConfigByLevel(int level) {
  const auto& ranges = CurrentCaches().rangeSection;
  // Finds the first range that begins after the level; the one before it is the only candidate.
  // With ranges 1..5 and 6..12, level 7 steps back to 6..12, level 13 does too but fails the end
  // check, and level 0 has nothing to step back to.
  auto after = std::upper_bound(ranges.begin(), ranges.end(), level,
                                [](int value, const Caches::SectionRange& range) { return value < range.begin; });
  if (after == ranges.begin()) return nullptr;
  const Caches::SectionRange& range = *std::prev(after);
  return level <= range.end ? range.section : nullptr;
}

int VTableUtil::GetSectionIdByLevel(int level) {
  auto section = GetSectionConfigByLevel(level);
  return section ? section->Id : 1;
}

int VTableUtil::GetSectionBorderType(int level) {
  auto section = GetSectionConfigByLevel(level);
  if (!section) return 0;
  // The first level is tested first, so a section of a single level reports -1.
  if (level == section->BeginLevel) return -1;
  return level == section->EndLevel ? 1 : 0;
}

// Both section bounds are inclusive, and the first matching row wins should chapters overlap.
VTableChapter::EntryPtr VTableUtil::GetChapterConfigBySection(int section) {
  for (const auto& chapter : Tables().GetChapter().entries()) {
    if (chapter->BeginSection <= section && chapter->EndSection >= section) return chapter;
  }
  return nullptr;
}

int VTableUtil::GetChapterIdBySection(int section) {
  auto chapter = GetChapterConfigBySection(section);
  return chapter ? chapter->Id : 0;
}

VTableChapter::EntryPtr VTableUtil::GetChapterConfigByLevel(int level) {
  if (level > MaxLevelID()) return nullptr;
  auto section = GetSectionConfigByLevel(level);
  return section ? GetChapterConfigBySection(section->Id) : nullptr;
}

VTableSection::EntryPtr VTableUtil::GetRandomSectionConfigByChapter(int chapterId, int safeLevel,
                                                                    const RandomIndex& randomIndex) {
  auto chapter = Tables().GetChapterByID(chapterId);
  if (!chapter) return nullptr;
  // Candidates start at the chapter's first section and stop at the safe level's, so a chapter
  // that begins later yields null.
  return DrawSection(SectionsUpToSafeLevel(chapter->BeginSection, safeLevel), randomIndex);
}

VTableSection::EntryPtr VTableUtil::GetRandomSectionConfigByLevelAndGameType(int gameType, int level, int safeLevel,
                                                                             const RandomIndex& randomIndex) {
  constexpr int kNewest = 0, kReplay = 1;
  // These two types use `level` and ignore the safe level and the generator; the others ignore
  // `level` and draw. The smallest int as first id removes the lower limit.
  if (gameType == kNewest || gameType == kReplay) return GetSectionConfigByLevel(level);
  return DrawSection(SectionsUpToSafeLevel(std::numeric_limits<int>::min(), safeLevel), randomIndex);
}

VTableBooster::EntryPtr VTableUtil::GetDecorBoosterByLevel(const VTableManager& manager, int level) {
  // The section id falls back to 1, so a level outside the sections gets the booster of the
  // chapter holding section 1, where GetChapterConfigByLevel gives null.
  auto chapter = GetChapterConfigBySection(GetSectionIdByLevel(level));
  return chapter ? manager.GetBoosterByID(chapter->BoosterId) : nullptr;
}

VTableBooster::EntryPtr VTableUtil::GetBoosterByType(const VTableManager& manager, ItemType kind) {
  switch (kind) {
    case ItemType::RANDOM_HINT: return manager.GetBoosterByID("random_hint");
    case ItemType::POINT_HINT: return manager.GetBoosterByID("designated_hint");
    case ItemType::MULTI_HINT: return manager.GetBoosterByID("multi_hint");
    case ItemType::PRE_BONUS: return manager.GetBoosterByID("pre_bonus_words");
    case ItemType::SHUFFLE: return manager.GetBoosterByID("shuffle");
    case ItemType::BLASTING: return manager.GetBoosterByID("blasting");
    default: return nullptr;
  }
}

std::vector<VTableBooster::EntryPtr> VTableUtil::GetBoostersByType(const VTableManager& manager, ItemType kind) {
  // For these kinds the list has exactly one element, which is null for a kind without a mapped
  // booster; test the element, not just the size.
  if (kind != ItemType::DECOR) return {GetBoosterByType(manager, kind)};
  return CurrentCaches().decorConfigCache;
}

ItemType VTableUtil::GetItemTypeById(std::string_view boosterId) {
  if (boosterId == "coin") return ItemType::COIN;
  auto booster = Tables().GetBoosterByID(boosterId);
  // The table stores the enum's numeric value, so renumbering ItemType requires the same change in
  // the table's rows.
  return booster ? static_cast<ItemType>(booster->FunctionId) : ItemType::NONE;
}

std::optional<std::string> VTableUtil::GetItemResIcon(std::string_view itemId) {
  engine::Log::Info("GetItemResIcon:" + std::string(itemId));
  if (itemId == "coin") return "Icon/coin_icon";
  auto booster = Tables().GetBoosterByID(itemId);
  if (!booster) return std::nullopt;
  return booster->UiResource;
}

bool VTableUtil::IsBoosterUnlock(std::string_view boosterId, int playerLevel) {
  auto booster = Tables().GetBoosterByID(boosterId);
  // The unlock level itself counts as unlocked, and an unknown booster as locked.
  return booster && playerLevel >= booster->UnlockLevel;
}

// Returns the first match in the store's current order, which OnTableLoaded sets.
VTableIapStore::EntryPtr VTableUtil::BeginnerPackEntry() {
  for (const auto& pack : Tables().GetIapStore().entries()) {
    if (pack->Forbidden != IAP_FORBIDDEN && pack->Type == IAP_TYPE_BEGINNER) return pack;
  }
  return nullptr;
}

// Returns how many kinds the pack grants, not their total, and puts the largest one in `kind`.
// Amounts of 2 multi, 0 designated, 3 random and 3 pre-bonus return 3 with RANDOM_HINT: 3 beats 2,
// and the later 3 only ties. A pack without grants gives 0 and NONE.
int VTableUtil::GetBoosterCount(const VTableIapStore::Entry& pack, ItemType& kind) {
  // Examined in this order; a later kind wins only with a strictly larger amount.
  const std::pair<int, ItemType> grants[] = {{pack.MultiHintNum, ItemType::MULTI_HINT},
                                             {pack.DesignatedHintNum, ItemType::POINT_HINT},
                                             {pack.RandomHintNum, ItemType::RANDOM_HINT},
                                             {pack.PreBonusWordsNum, ItemType::PRE_BONUS}};
  int count = 0;
  int largest = 0;
  kind = ItemType::NONE;
  for (const auto& [amount, grantKind] : grants) {
    if (amount <= 0) continue;
    ++count;
    if (amount > largest) {
      largest = amount;
      kind = grantKind;
    }
  }
  return count;
}

int VTableUtil::GetAdCd(int level) {
  // Both level bounds are inclusive, and the first matching row decides.
  for (const auto& row : Tables().GetAdsCd().entries()) {
    if (row->LevelStart <= level && row->LevelEnd >= level) return row->CdTime;
  }
  return 60;
}

std::tm VTableUtil::DailyChallengeNow(std::time_t localTimestamp) {
  std::tm local{};
  localtime_r(&localTimestamp, &local);
  return local;
}

std::optional<int> VTableUtil::Daily_challenge_first_level() {
  auto config = GameConfig();
  if (!config) return std::nullopt;
  const std::string& text = config->DailyChallengeFirstLevel;
  // Checking length and digits first keeps the std::stoi calls below from throwing.
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    engine::Log::Error("[VTableUtil] DAILY_CHALLENGE_FIRST_LEVEL is not a yyyyMMdd date: " + text);
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{year(std::stoi(text.substr(0, 4))), month(static_cast<unsigned>(std::stoi(text.substr(4, 2)))),
                            day(static_cast<unsigned>(std::stoi(text.substr(6, 2))))};
  // Eight digits can still name no calendar day, such as "20190230".
  if (!date.ok()) {
    engine::Log::Error("[VTableUtil] DAILY_CHALLENGE_FIRST_LEVEL is not a yyyyMMdd date: " + text);
    return std::nullopt;
  }
  // Calendar days between local dates: the daily epoch is 2019-01-01, local time.
  constexpr year_month_day kDailyEpoch{year(2019), January, day(1)};
  // Counts whole days without any clock time, so daylight saving cannot shift it: "20190101" gives
  // 0, "20190201" gives 31, and earlier dates are negative.
  return (sys_days(date) - sys_days(kDailyEpoch)).count();
}

bool VTableUtil::InManualHideWhiteList(std::string_view dialogName, const std::vector<std::string>& excepts) {
  // An exception overrides the table, so a listed dialog named in `excepts` gives false.
  if (std::find(excepts.begin(), excepts.end(), dialogName) != excepts.end()) return false;
  return CurrentCaches().whiteList.contains(dialogName);
}

VTableUtil::Color VTableUtil::GetColor(int, int, bool) { return Color{}; }
