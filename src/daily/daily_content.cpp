/*
 * Answers the daily port from two sources: questions about days go to the player record, and
 * requests for a dialog go to the UI manager. Both open methods push first and initialise the
 * pushed dialog afterwards, and they return false with a logged error when there is no manager or
 * no dialog.
 */
#include "daily/daily_content.h"

#include "daily/calendar/daily_challenge_dialog.h"
#include "daily/clear/daily_challenge_clear.h"
#include "engine/core/log.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "ui/stack/ui_manager.h"

// Looked up on each call, so without a record given at construction a later change of the
// context's record is followed. The result can be null, which callers treat as no day passed and
// no day in progress.
UserData* DailyContent::Record() const { return record_ ? record_ : VUserDataLogic::Context().record; }

bool DailyContent::IsDailyChallengePassed(int dayId) const {
  const UserData* record = Record();
  return record && record->IsDailyChallengePassed(dayId);
}

std::optional<int> DailyContent::TryGetProcessingDailyGame() const {
  const UserData* record = Record();
  int day = 0;
  if (!record || !record->TryGetProcessingDailyGame(day)) return std::nullopt;
  return day;
}

bool DailyContent::OpenCalendar(GamePlayData* play, bool interrupt) {
  VUIManager* manager = VUIManager::Instance();
  auto* calendar = manager ? manager->PushDialog<DailyChallengeDialog>(DailyChallengeDialog::kAssetName) : nullptr;
  if (!calendar) {
    engine::Log::Error("[DailyContent] the calendar could not be opened");
    return false;
  }
  calendar->Init(play, interrupt);
  return true;
}

bool DailyContent::ShowClear(GamePlayData* play) {
  VUIManager* manager = VUIManager::Instance();
  auto* clear = manager ? manager->PushDialog<DailyChallengeClear>(DailyChallengeClear::kAssetName) : nullptr;
  if (!clear) {
    engine::Log::Error("[DailyContent] the daily clear could not be shown");
    return false;
  }
  clear->Initialize(play);
  return true;
}
