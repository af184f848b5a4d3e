/*
 * Answers the puzzle code's configuration questions from the content tables. Values of the game
 * configuration row go through one helper, which supplies a default when there is no row. The
 * remaining queries are passed on, and their results are returned unchanged.
 */
#include "puzzle/model/table_puzzle_config.h"

#include <utility>

#include "gamedata/tables/table_util.h"

namespace {
// Without a configuration row every value reads as the table's "none".
template <class Get>
auto Config(Get get, decltype(get(std::declval<const VTableGameConfig::Entry&>())) fallback) {
  // The row is fetched on each call and held in a local for as long as the getter reads it. The
  // fallback has the getter's own return type, so both results agree.
  VTableGameConfig::EntryPtr row = VTableUtil::GameConfig();
  return row ? get(*row) : fallback;
}
}  // namespace

int TablePuzzleConfig::LevelFile() const {
  return Config([](const auto& c) { return c.LevelFile; }, 0);
}
// The default 0 for this and the five-letter count makes VPuzzleManager::GetOrderList return an
// empty list.
int TablePuzzleConfig::WordOrderFourLetterLevel() const {
  return Config([](const auto& c) { return c.WordOrderFourLetterLevel; }, 0);
}
int TablePuzzleConfig::WordOrderFiveLetterLevel() const {
  return Config([](const auto& c) { return c.WordOrderFiveLetterLevel; }, 0);
}
int TablePuzzleConfig::MasterLevelMin() const {
  return Config([](const auto& c) { return c.MasterLevelMin; }, 0);
}
int TablePuzzleConfig::MasterLevelMax() const {
  return Config([](const auto& c) { return c.MasterLevelMax; }, 0);
}
int TablePuzzleConfig::PrizeWordCoin() const {
  return Config([](const auto& c) { return c.PrizeWordCoin; }, 0);
}
// The indexed values default to -1, which sets "no row" apart from a real 0.
int TablePuzzleConfig::GetWordScoreByIndex(int index) const {
  return Config([index](const auto& c) { return c.GetWordScoreByIndex(index); }, -1);
}
// The cast makes the getter return double, the type of the fallback and of the interface.
double TablePuzzleConfig::GetStarItemRatioByIndex(int index) const {
  return Config([index](const auto& c) { return static_cast<double>(c.GetStarItemRatioByIndex(index)); }, -1.0);
}
int TablePuzzleConfig::GetDocorHintWordsMaxByIndex(int index) const {
  return Config([index](const auto& c) { return c.GetDocorHintWordsMaxByIndex(index); }, -1);
}
// Being optional, the result can say that there is no such level, so no default number is needed.
std::optional<int> TablePuzzleConfig::DailyChallengeFirstLevel() const { return VTableUtil::Daily_challenge_first_level(); }
int TablePuzzleConfig::MaxLevelID() const { return VTableUtil::MaxLevelID(); }
int TablePuzzleConfig::GetSectionIdByLevel(int level) const { return VTableUtil::GetSectionIdByLevel(level); }
int TablePuzzleConfig::GetChapterIdBySection(int section) const { return VTableUtil::GetChapterIdBySection(section); }
VTableSection::EntryPtr TablePuzzleConfig::GetSectionByID(int id) const { return tables_.GetSectionByID(id); }
VTableBooster::EntryPtr TablePuzzleConfig::GetDecorBoosterByLevel(int level) const {
  return VTableUtil::GetDecorBoosterByLevel(tables_, level);
}
ItemType TablePuzzleConfig::GetItemTypeById(const std::string& id) const { return VTableUtil::GetItemTypeById(id); }
