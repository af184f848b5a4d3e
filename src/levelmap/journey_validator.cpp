/*
 * Checks the loaded map and fish tables against each other and collects every broken rule as text.
 * ValidateJourney runs three passes that append to one shared list: first the chapters and
 * sections, then decoration names, then fish. No pass stops at a problem, so later ones must cope
 * with missing sections and bad ranges, and an empty result means no rule was broken. ParseIdList
 * serves these checks and also the building of chapter records.
 */
#include "levelmap/journey_validator.h"

#include <charconv>
#include <map>
#include <set>
#include <algorithm>

#include "engine/core/log.h"
#include "gamedata/tables/table_manager.h"

namespace {

constexpr int kBonusBase = 100000;

class Problems {
 public:
  void Add(std::string table, int row, std::string rule) {
    list.push_back({std::move(table), std::to_string(row), std::move(rule)});
  }
  std::vector<JourneyProblem> list;
};

// Any ".." is refused, even inside a name such as "a..b". An empty name passes.
bool IsSafeBundleName(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

// Walks the sections in journey order (chapters in file order, each one's section ids in order) and
// checks that they cover the levels from 1 on without a gap, in whole groups of three.
void CheckChaptersAndSections(const VTableManager& tables, Problems& problems) {
  int expectedChapter = 1;
  int nextLevel = 1;
  int lastSection = 0;
  std::set<int> named;
  for (const auto& chapter : tables.GetChapter().entries()) {
    if (chapter->Id != expectedChapter)
      problems.Add("chapter", chapter->Id, "chapter ids must be 1, 2, 3 ... in file order (expected " +
                                               std::to_string(expectedChapter) + ")");
    // The count moves on even after a mismatch, so ids 1, 5, 3 give one problem, while 1, 3, 4
    // give two.
    ++expectedChapter;
    if (!IsSafeBundleName(chapter->Resource))
      problems.Add("chapter", chapter->Id, "Resource must not hold \"/\", \"\\\" or \"..\"");
    if (!chapter->ChapterFish.empty() && !ParseIdList(chapter->ChapterFish))
      problems.Add("chapter", chapter->Id, "ChapterFish must be integers joined by single commas");
    if (chapter->BeginSection > chapter->EndSection)
      problems.Add("chapter", chapter->Id, "BeginSection must not be above EndSection");
    for (int id = chapter->BeginSection; id <= chapter->EndSection; ++id) {
      auto section = tables.GetSectionByID(id);
      if (!section) {
        problems.Add("chapter", chapter->Id, "names section " + std::to_string(id) + ", which is missing");
        continue;
      }
      // A section met a second time is skipped before nextLevel is touched, so it does not also
      // cause false gap reports.
      if (!named.insert(id).second) {
        problems.Add("section", id, "named by more than one chapter");
        continue;
      }
      lastSection = id;
      // If the previous section ended at level 15, this one must begin at 16, and 16 % 3 = 1
      // satisfies the next rule too.
      if (section->BeginLevel != nextLevel)
        problems.Add("section", id, "must start at level " + std::to_string(nextLevel) + ", right after the last one");
      if (section->BeginLevel % 3 != 1)
        problems.Add("section", id, "BeginLevel must be of the form 3k + 1");
      const int count = section->EndLevel - section->BeginLevel + 1;
      if (count <= 0 || count % 3 != 0) problems.Add("section", id, "must hold a multiple of three levels");
      // The level right after the section counts as well, so the highest EndLevel that passes is
      // 99998.
      if (section->EndLevel + 1 >= kBonusBase) problems.Add("section", id, "level ids must stay below 100000");
      // Counting resumes from the section's own end, even after a gap. After levels 1 to 15, a
      // section of 19 to 30 is reported once and the next may start at 31.
      nextLevel = section->EndLevel + 1;
    }
  }
  const auto& sections = tables.GetSection().entries();
  for (const auto& section : sections)
    if (!named.contains(section->Id)) problems.Add("section", section->Id, "named by no chapter");
  // lastSection stays 0 when no chapter named an existing section; this check is then skipped, as
  // each row is already reported as named by no chapter.
  if (!sections.empty() && lastSection != 0 && sections.back()->Id != lastSection)
    problems.Add("section", sections.back()->Id, "the last row must be the last chapter's last section");
}

// A decoration stands on the chapter whose normal levels hold UnlockLevel - 1.
void CheckDecorationNames(const VTableManager& tables, Problems& problems) {
  // Levels are listed only below the bonus base, so a huge EndLevel, which the first pass merely
  // reports, cannot make this map grow without bound.
  std::map<int, int> chapterOfLevel;
  for (const auto& chapter : tables.GetChapter().entries())
    for (int id = chapter->BeginSection; id <= chapter->EndSection; ++id)
      if (auto section = tables.GetSectionByID(id))
        for (int level = section->BeginLevel; level <= section->EndLevel && level < kBonusBase; ++level)
          chapterOfLevel[level] = chapter->Id;
  std::set<std::pair<int, std::string>> seen;
  for (const auto& deco : tables.GetDecoration().entries()) {
    auto it = chapterOfLevel.find(deco->UnlockLevel - 1);
    // A decoration whose preceding level lies in no chapter is left out of the name check and not
    // reported here.
    if (it == chapterOfLevel.end()) continue;
    // The chapter is part of the key, so the same ObjectRes may appear in different chapters.
    if (!seen.emplace(it->second, deco->ObjectRes).second)
      problems.Add("decoration", deco->Id,
                   "ObjectRes \"" + deco->ObjectRes + "\" is used twice in chapter " + std::to_string(it->second));
  }
}

// The fish rows and the fish the chapters and sections name: ids that exist, unlock levels a map can
// show (from the start, or a group's first level that does not open a chapter), rewards the record knows.
void CheckFish(const VTableManager& tables, Problems& problems) {
  const VTableFish& fish = tables.GetFish();
  std::set<int> chapterFirsts, levels;
  for (const auto& chapter : tables.GetChapter().entries()) {
    if (auto first = tables.GetSectionByID(chapter->BeginSection)) chapterFirsts.insert(first->BeginLevel);
    for (int id = chapter->BeginSection; id <= chapter->EndSection; ++id)
      if (auto section = tables.GetSectionByID(id))
        for (int level = section->BeginLevel; level <= section->EndLevel && level < kBonusBase; ++level)
          levels.insert(level);
  }
  auto isItem = [&tables](const std::string& id) { return id == "coin" || tables.GetBoosterByID(id) != nullptr; };
  for (const auto& row : fish.entries()) {
    const int level = row->UnlockLevel;
    // With chapters covering levels 1 to 15 and 16 to 30, levels 4 and 19 pass. Level 5 fails
    // because it is inside a group, and 16 because it opens a chapter.
    if (level != -1 && (!levels.contains(level) || (level - 1) % 3 != 0 || chapterFirsts.contains(level)))
      problems.Add("fish", row->Id, "UnlockLevel must be -1 or the first level of a group that does not open a chapter");
    for (int i = 0; i < VTableFishEntry::FishUnlockRewardCount; ++i) {
      const int count = row->GetFishUnlockNumByIndex(i);
      if (count < 0) problems.Add("fish", row->Id, "unlock reward counts must not be negative");
      // The reward id matters only for a positive count, so unused reward slots may hold anything.
      if (count > 0 && !isItem(row->GetFishUnlockRewardByIndex(i)))
        problems.Add("fish", row->Id, "unlock rewards must be \"coin\" or a booster id");
    }
    if (!isItem(row->FeedItemId)) problems.Add("fish", row->Id, "FeedItemId must be \"coin\" or a booster id");
    if (row->FeedItemNumMin > row->FeedItemNumMax) problems.Add("fish", row->Id, "FeedItemNumMin must not be above FeedItemNumMax");
  }
  // Empty text is turned into an empty list here because ParseIdList refuses it. A malformed list
  // is skipped, since the chapter pass has already reported it.
  for (const auto& chapter : tables.GetChapter().entries())
    if (std::optional<std::vector<int>> ids = chapter->ChapterFish.empty() ? std::vector<int>{} : ParseIdList(chapter->ChapterFish))
      for (int id : *ids)
        if (!fish.GetEntryByID(id)) problems.Add("chapter", chapter->Id, "ChapterFish names fish " + std::to_string(id) + ", which is missing");
  for (const auto& section : tables.GetSection().entries()) {
    // Empty pieces are allowed here; every other piece is a fish id.
    size_t start = 0;
    const std::string& text = section->GameFish;
    // For "3,,7" the pieces are "3", an empty one and "7". After the last piece, start becomes
    // size + 1, which ends the loop.
    while (start <= text.size()) {
      const size_t comma = std::min(text.find(',', start), text.size());
      const std::string piece = text.substr(start, comma - start);
      start = comma + 1;
      if (piece.empty()) continue;
      std::optional<std::vector<int>> id = ParseIdList(piece);
      // A piece holds no comma, so a successful parse yields exactly one id and front() is valid.
      if (!id || !fish.GetEntryByID(id->front()))
        problems.Add("section", section->Id, "GameFish names \"" + piece + "\", which is no fish");
    }
  }
}

}  // namespace

// "3,12" gives 3 and 12, while "", "3," and "3,,12" give nothing. One bad piece discards the whole
// list, so callers never see part of it.
std::optional<std::vector<int>> ParseIdList(const std::string& text) {
  std::vector<int> ids;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view piece =
        std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what refuses
    // "12a". Spaces, a plus sign and values too large for int fail as well, but a minus sign is
    // accepted.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    ids.push_back(value);
    if (comma == std::string::npos) return ids;
    start = comma + 1;
  }
}

std::vector<JourneyProblem> ValidateJourney(const VTableManager& tables) {
  Problems problems;
  // Without chapters the section loop has nothing to walk, so this case needs its own problem; row
  // 0 stands for the table as a whole.
  if (tables.GetChapter().entries().empty()) problems.Add("chapter", 0, "at least one chapter is needed");
  CheckChaptersAndSections(tables, problems);
  CheckDecorationNames(tables, problems);
  CheckFish(tables, problems);
  return problems.list;
}

void LogJourneyProblems(const std::vector<JourneyProblem>& problems) {
  for (const JourneyProblem& p : problems)
    engine::Log::Error("[LevelMapLogic] refused table " + p.table + " row " + p.row + ": " + p.rule);
}
