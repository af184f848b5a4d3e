/*
 * Connects the level rules to the running game's data. The player class forwards each call to the
 * player record, while RecordPlayServices owns the adapters and fills one PlayServices with
 * pointers to them. Callers fetch that struct through Services(), which also refreshes the game
 * mode flag.
 */
#include "levelmap/record_play_services.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "levelmap/journey_records.h"
#include "levelmap/level_map_logic.h"
#include "spelling/model/game2_play_data.h"

int RecordPlayerProgress::Level() const { return record_.Level(); }
int64_t RecordPlayerProgress::GetItemCount(ItemType type) const { return record_.GetItemCount(type); }
bool RecordPlayerProgress::GetItemHistoryStatus(ItemType type) const { return record_.GetItemHistoryStatus(type); }
void RecordPlayerProgress::CostItem(ItemType type, int64_t count, const std::string& reason) {
  record_.CostItem(type, count, reason);
}
int RecordPlayerProgress::DailyFirstPlayDay() const { return record_.DailyFirstPlayDay(); }
void RecordPlayerProgress::SetDailyFirstPlayDay(int day) { record_.SetDailyFirstPlayDay(day); }
void RecordPlayerProgress::OnDailyChallengeFinished(int day) { record_.OnDailyChallengeFinished(day); }

RecordPlayServices::RecordPlayServices(VPuzzleManager& puzzles, UserData& record, const bool* newGameMode)
    : tables_(VTableManager::Instance()),
      player_(record),
      prefs_(KivSDK::GameContext::Current().Prefs()),
      snapshots_(engine::Engine::Current().DataDir().string()),
      newGameMode_(newGameMode) {
  // These point at this object's own members, so it must stay where it was built: a copy would
  // still point into the first one.
  services_.puzzles = &puzzles;
  services_.tables = &tables_;
  services_.player = &player_;
  services_.prefs = &prefs_;
  services_.snapshots = &snapshots_;
  services_.localTimestamp = [] { return KivSDK::TimeUtils::LocalTimestamp(); };
  // Made after the pointers and the clock above are set, so the factory is handed them already
  // filled.
  services_.spellingPlay = Game2PlayData::Factory(services_);
  services_.levelLabel = [](int level) {
    LevelMapLogic* journey = LevelMapLogic::Instance();
    // With no map logic or no group for the level, the label is the plain number: level 12 gives
    // "12".
    std::unique_ptr<GroupInfo> group = journey ? journey->GetGroupInfoByLevel(level) : nullptr;
    return group ? group->GetLabelText(level) : std::to_string(level);
  };
}

PlayServices& RecordPlayServices::Services() {
  // A null switch counts as on. The flag is copied here, so a reference kept from an earlier call
  // sees a change only after the next call.
  services_.newGameMode = !newGameMode_ || *newGameMode_;
  return services_;
}
