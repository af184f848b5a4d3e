/*
 * Makes the daily dialogs known by name at start-up. Component types are registered first, views
 * as well as the dialogs that use them, and then the dialogs' resource names.
 */
#include "daily/daily_dialogs.h"

#include "daily/calendar/calendar_item.h"
#include "daily/calendar/daily_challenge_dialog.h"
#include "daily/calendar/daily_challenge_item_view.h"
#include "daily/clear/daily_challenge_clear.h"
#include "daily/reward/main_reward_dialog.h"
#include "engine/core/component_registry.h"
#include "ui/registry/dialog_declarations.h"

namespace daily {

void InitDailyDialogs() {
  using R = engine::ComponentRegistry;
  // The string is the name a scene file uses for the type, so renaming a class must leave the
  // string in step with the stored scenes.
  R::Register<MainRewardView>("MainRewardView");
  R::Register<MainRewardDialog>("MainRewardDialog");
  R::Register<DailyChallengeView>("DailyChallengeView");
  R::Register<DailyChallengeDialog>("DailyChallengeDialog");
  R::Register<CalendarItem>("CalendarItem");
  R::Register<DailyChallengeItemView>("DailyChallengeItemView");
  R::Register<DailyChallengeClearView>("DailyChallengeClearView");
  R::Register<DailyChallengeClear>("DailyChallengeClear");
  R::Register<DailyChallengeStarAnim>("DailyChallengeStarAnim");
  // The same kAssetName constants are passed to PushDialog, so the registered name and the
  // requested one cannot drift apart.
  DialogAssetNameAttribute::Of<MainRewardDialog>(MainRewardDialog::kAssetName).Register();
  DialogAssetNameAttribute::Of<DailyChallengeDialog>(DailyChallengeDialog::kAssetName).Register();
  DialogAssetNameAttribute::Of<DailyChallengeClear>(DailyChallengeClear::kAssetName).Register();
}

}  // namespace daily
