// The services a level's play state reaches, wired to this run: the puzzle manager and its tables, the
// player record, the preferences, snapshot files under the data folder and the record's local clock.
// Built by the start-up task that loads the levels; the level screens read them through the runtime.
#pragma once

#include <memory>
#include <string>

#include "puzzle/model/play_services.h"

class UserData;

// The record's level and items. The daily challenge's day bookkeeping is not part of the record yet:
// it is kept for the run only, and said so once in the log.
class RecordPlayerProgress final : public IPlayerProgress {
 public:
  explicit RecordPlayerProgress(UserData& record) : record_(record) {}
  int Level() const override;
  int64_t GetItemCount(ItemType type) const override;
  void CostItem(ItemType type, int64_t count, const std::string& reason) override;
  int DailyFirstPlayDay() const override { return dailyFirstPlayDay_; }
  void SetDailyFirstPlayDay(int day) override;
  void OnDailyChallengeFinished(int day) override;

 private:
  void NoteDailyNotRecorded();

  UserData& record_;
  int dailyFirstPlayDay_ = 0;
  bool dailyNoted_ = false;
};

class RecordPlayServices {
 public:
  RecordPlayServices(UserData& record, VPuzzleManager& puzzles, const IPuzzleTables& tables, bool newGameMode);
  ~RecordPlayServices();
  PlayServices& Services() { return services_; }

 private:
  RecordPlayerProgress player_;
  std::unique_ptr<IPrefsStore> prefs_;
  std::unique_ptr<ISnapshotStore> snapshots_;
  PlayServices services_;
};
