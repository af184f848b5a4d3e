#include "daily/daily_dialogs.h"

#include "daily/reward/main_reward_dialog.h"
#include "engine/core/component_registry.h"
#include "ui/registry/dialog_declarations.h"

namespace daily {

void InitDailyDialogs() {
  using R = engine::ComponentRegistry;
  R::Register<MainRewardView>("MainRewardView");
  R::Register<MainRewardDialog>("MainRewardDialog");
  DialogAssetNameAttribute::Of<MainRewardDialog>(MainRewardDialog::kAssetName).Register();
}

}  // namespace daily
