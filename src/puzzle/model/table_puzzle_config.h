// IPuzzleTables over the game's content tables: the game configuration row and the map queries.
#pragma once

#include "gamedata/tables/table_manager.h"
#include "puzzle/model/play_services.h"

// Holds no values of its own: each getter asks the tables when it is called, so a caller that
// needs one steady value has to keep it.
class TablePuzzleConfig final : public IPuzzleTables {
 public:
  // The manager is kept by reference and must outlive this object.
  explicit TablePuzzleConfig(const VTableManager& tables) : tables_(tables) {}

  int LevelFile() const override;
  int WordOrderFourLetterLevel() const override;
  int WordOrderFiveLetterLevel() const override;
  int MasterLevelMin() const override;
  int MasterLevelMax() const override;
  int PrizeWordCoin() const override;
  int GetWordScoreByIndex(int index) const override;
  double GetStarItemRatioByIndex(int index) const override;
  int GetDocorHintWordsMaxByIndex(int index) const override;
  std::optional<int> DailyChallengeFirstLevel() const override;
  int MaxLevelID() const override;
  int GetSectionIdByLevel(int level) const override;
  int GetChapterIdBySection(int section) const override;
  VTableSection::EntryPtr GetSectionByID(int id) const override;
  VTableBooster::EntryPtr GetDecorBoosterByLevel(int level) const override;
  ItemType GetItemTypeById(const std::string& id) const override;

 private:
  // Used by the section and decor booster lookups alone; the other queries go through VTableUtil's
  // static functions.
  const VTableManager& tables_;
};
