// The play services of the running game: the level rules read the shipped tables, the player record,
// the engine's preferences and the snapshot files in the data folder. Built once by the screen flow
// and kept for the run; the record and the level data must outlive it.
#pragma once

#include <memory>
#include <string>

#include "puzzle/model/engine_prefs_store.h"
#include "puzzle/model/play_services.h"
#include "puzzle/model/snapshot_file_store.h"
#include "puzzle/model/table_puzzle_config.h"

class UserData;

class RecordPlayerProgress final : public IPlayerProgress {
 public:
  explicit RecordPlayerProgress(UserData& record) : record_(record) {}
  int Level() const override;
  int64_t GetItemCount(ItemType type) const override;
  bool GetItemHistoryStatus(ItemType type) const override;
  void CostItem(ItemType type, int64_t count, const std::string& reason) override;
  int DailyFirstPlayDay() const override;
  void SetDailyFirstPlayDay(int day) override;
  void OnDailyChallengeFinished(int day) override;

 private:
  UserData& record_;
};

class RecordPlayServices {
 public:
  // `newGameMode` is read at every new play: the spelling screen's switch may change during a run.
  RecordPlayServices(VPuzzleManager& puzzles, UserData& record, const bool* newGameMode);
  PlayServices& Services();

 private:
  TablePuzzleConfig tables_;
  RecordPlayerProgress player_;
  EnginePrefsStore prefs_;
  SnapshotFileStore snapshots_;
  const bool* newGameMode_;
  PlayServices services_;
};
