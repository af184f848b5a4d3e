/*
 * Runs the dialog that follows a cleared daily level. Initialize connects the buttons, writes the
 * date, adds the coins to the record and starts the opening clip; the end of that clip reveals the
 * continue button. The button and the back key share Continue, which closes the dialog and asks
 * for the calendar by event once the closing is done. The play pointer is borrowed, so it must
 * outlive the dialog and that last callback.
 */
#include "daily/clear/daily_challenge_clear.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/toolbox/date_time.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "puzzle/model/game_play_data.h"
#include "ui/stack/ui_manager.h"

void DailyChallengeStarAnim::VisitFields(engine::Fields& fields) {
  fields.Value("month", month);
  fields.Value("day", day);
}

void DailyChallengeClearView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("starAnim", starAnim);
  fields.Value("btnExtra", btnExtra);
  fields.Value("btnDict", btnDict);
  fields.Value("btnContinue", btnContinue);
  fields.Value("txtYear", txtYear);
  fields.Value("txtMonth", txtMonth);
}

// Meant for one call per shown dialog: nothing here guards against a second, which would pay the
// coins and add the click listeners again.
void DailyChallengeClear::Initialize(GamePlayData* data) {
  DailyChallengeClearView* v = View();
  if (!v || !data) {
    engine::Log::Error("[DailyChallengeClear] no view or no play: nothing to show");
    return;
  }
  _data = data;
  // The callbacks below hold this reference and test Get() before use, since they can run after
  // the dialog is gone.
  engine::Ref<DailyChallengeClear> self(this);
  if (v->btnDict) v->btnDict->AddClickListener([self] {
      DailyChallengeClear* d = self.Get();
      if (d && d->_data) VEventManager::Instance()->Send(GameEvents::OpenDictDialog::Create(d->_data->FoundWords(), true));
    });
  if (v->btnExtra) v->btnExtra->gameObject().SetActive(false);
  if (v->btnContinue) v->btnContinue->gameObject().SetActive(false);

  // A daily play carries its day id in LevelId. Flooring to days drops the time of day, because
  // year_month_day is built from whole days: 5 March 2024 at 13:00 gives 2024, 3, 5.
  const std::chrono::local_seconds day = UserData::DayIdToDate(data->LevelId);
  const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(day)};
  if (v->txtYear)
    v->txtYear->SetText(GameUtils::FormatDateToDayMonth(
        DateTime(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())))));

  const int coins = data->ExtraWordsReward();
  if (coins > 0) {
    VEventManager::Instance()->Send(GameEvents::UserResSyncPause::Create(ItemType::COIN));
    if (UserData* record = VUserDataLogic::Context().record) record->AddItem(ItemType::COIN, coins, "extra");
  }
  if (v->btnContinue) v->btnContinue->AddClickListener([self] {
      if (DailyChallengeClear* d = self.Get()) d->Continue();
    });
  PlayAnimation(v->OpenAnimName(), [self] {
    DailyChallengeClear* d = self.Get();
    if (d && d->View() && d->View()->btnContinue) d->View()->btnContinue->gameObject().SetActive(true);
  });
}

void DailyChallengeClear::OnBackKey() { Continue(); }

void DailyChallengeClear::Continue() {
  // Once: a second press (the back key while closing) would open a second calendar.
  if (continued_) return;
  continued_ = true;
  DailyChallengeClearView* v = View();
  if (v && v->btnContinue) v->btnContinue->SetInteractable(false);
  // Copied to a local so that the callback does not touch the dialog, which is being popped.
  GamePlayData* data = _data;
  VUIManager::Instance()->PopDialog(this, [data] {
    VEventManager::Instance()->Send(
        GameEvents::ShowDailyChallengeDialog::Create(data, false, std::string(DailyChallengeClear::kAssetName)));
  });
}
