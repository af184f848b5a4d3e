/*
 * Gathers into one PlayServices the pointers a level needs, some to objects owned here, some to
 * objects the caller lends. The record, the puzzle manager and the tables are not owned and must
 * outlive this object. Level and item calls go straight to the record.
 */
#include "foundation/runtime/record_play_services.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gamedata/record/user_data.h"
#include "puzzle/model/engine_prefs_store.h"
#include "puzzle/model/snapshot_file_store.h"
#include "spelling/model/game2_play_data.h"

int RecordPlayerProgress::Level() const { return record_.Level(); }

int64_t RecordPlayerProgress::GetItemCount(ItemType type) const { return record_.GetItemCount(type); }

void RecordPlayerProgress::CostItem(ItemType type, int64_t count, const std::string& reason) {
  record_.CostItem(type, count, reason);
}

// Both daily calls come through here; the flag holds the notice to one line per object.
void RecordPlayerProgress::NoteDailyNotRecorded() {
  if (dailyNoted_) return;
  dailyNoted_ = true;
  engine::Log::Info("[PlayServices]the daily challenge's days are kept for this run only");
}

void RecordPlayerProgress::SetDailyFirstPlayDay(int day) {
  NoteDailyNotRecorded();
  dailyFirstPlayDay_ = day;
}

void RecordPlayerProgress::OnDailyChallengeFinished(int) { NoteDailyNotRecorded(); }

RecordPlayServices::RecordPlayServices(UserData& record, VPuzzleManager& puzzles, const IPuzzleTables& tables,
                                       bool newGameMode)
    : player_(record),
      prefs_(std::make_unique<EnginePrefsStore>(engine::Engine::Current().GetPrefs())),
      snapshots_(std::make_unique<SnapshotFileStore>(engine::Engine::Current().DataDir().string())) {
  services_.puzzles = &puzzles;
  services_.tables = &tables;
  services_.player = &player_;
  services_.prefs = prefs_.get();
  services_.snapshots = snapshots_.get();
  // Captures the caller's record, not this object, and asks for the time anew on each call.
  services_.localTimestamp = [&record] { return record.LocalTimestamp(); };
  services_.newGameMode = newGameMode;
  // Comes last, because the factory is given the services filled in above.
  services_.spellingPlay = Game2PlayData::Factory(services_);
}

RecordPlayServices::~RecordPlayServices() = default;
