/*
 * Turns each question of the login flow into a dialog and hands the player's answer back through
 * the callback it came with. Choosing a save takes two steps: the choice dialog stays open under a
 * confirmation, and a refusal there resets it for another pick. A dialog that cannot be shown is
 * logged, and for the account switch it also counts as a refusal.
 */
#include "online/account/game_login_screens.h"

#include <memory>

#include "engine/core/log.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "ui/common/message_dialog.h"
#include "ui/common/waiting_dialog.h"
#include "ui/dialogs/account_dialogs.h"
#include "ui/stack/ui_manager.h"

using Merge = KivSDK::VersionMap::MergeResult;

void GameLoginScreens::ShowCloudNotice(std::function<void()> onNext) {
  // The box has no close button and ignores the back key: the cloud save waits for its button.
  auto handler = [onNext = std::move(onNext), answered = false](VCommonMessageDialog::ButtonName button,
                                                                 VCommonMessageDialog* box) mutable {
    // The flag lives in the mutable lambda and is set before the box is popped, so a second press
    // cannot run onNext again.
    if (button != VCommonMessageDialog::ButtonName::BTN1 || answered) return;
    answered = true;
    VUIManager::Instance()->PopDialog(box);
    if (onNext) onNext();
  };
  VCommonMessageDialog* box = VCommonMessageDialog::CreateWithOneBtn(false, std::move(handler), true);
  if (!box) {
    engine::Log::Warning("[Login] the cloud save notice cannot be shown; the cloud save is not applied");
    return;
  }
  box->SetContent("TID_UI_NOTICE", "TID_CODE_GET_CLOUD_DATE", "TID_UI_OK");
}

void GameLoginScreens::ChooseSave(UserData& cloud, std::function<void(Merge)> onConfirmed) {
  // Shared because the player may pick several times before confirming; each pick builds a new
  // answer handler, and they all reach this one callback.
  auto confirmed = std::make_shared<std::function<void(Merge)>>(std::move(onConfirmed));
  UserData* cloudRecord = &cloud;  // lives as long as `onConfirmed`, which holds it
  auto onChoice = [confirmed, cloudRecord](VMainDataChangeDialog* choice, int index) {
    // Index 0 is the cloud save, any other index the local one.
    const Merge pick = index == 0 ? Merge::USE_SERVER : Merge::USE_LOCAL;
    UserData* shown = pick == Merge::USE_SERVER ? cloudRecord : VUserDataLogic::Context().record;
    if (!shown) shown = cloudRecord;
    engine::Ref<VMainDataChangeDialog> choiceRef(choice);
    auto onAnswer = [confirmed, choiceRef, pick](int answer, VMainDataConfirmDialog*) {
      VMainDataChangeDialog* d = choiceRef.Get();
      if (answer != 0) {
        if (d) d->Reset();  // the player chooses again
        return;
      }
      // Clearing the callback makes a later answer do nothing and drops what it holds, the cloud
      // record included, so `cloudRecord` must not be used after this.
      if (*confirmed) (*confirmed)(pick);
      *confirmed = nullptr;
      if (d && !d->IsClosing()) VUIManager::Instance()->PopDialog(d);
    };
    if (!VMainDataConfirmDialog::Show(pick == Merge::USE_SERVER, *shown, KivSDK::CredentialType::DEVICE,
                                      std::move(onAnswer), false)) {
      engine::Log::Warning("[Login] the save confirmation cannot be shown");
      choice->Reset();
    }
  };
  if (!VMainDataChangeDialog::Show(cloud, std::move(onChoice)))
    engine::Log::Warning("[Login] the save choice cannot be shown; the login waits");
}

// Answer 0 confirms and any other declines. Unlike ChooseSave, a dialog that fails to show still
// answers, with false, so the binding can end.
void GameLoginScreens::ConfirmSwitch(UserData& other, std::function<void(bool confirmed)> onAnswer) {
  auto answer = [onAnswer](int index, VMainDataConfirmDialog*) { onAnswer(index == 0); };
  if (!VMainDataConfirmDialog::Show(true, other, KivSDK::CredentialType::DEVICE, std::move(answer), true)) {
    engine::Log::Warning("[Login] the switch confirmation cannot be shown; the switch is declined");
    onAnswer(false);
  }
}

void GameLoginScreens::ShowAccountConflict(std::function<void()> action) {
  VAccountConflictDialog::Show(std::move(action));
}

void GameLoginScreens::ShowWaiting() { VMainWaitingDialog::ShowWaiting(); }

void GameLoginScreens::HideWaiting() { VMainWaitingDialog::HideWaiting(); }

void GameLoginScreens::ShowBindReward(KivSDK::CredentialType, std::function<void()> onFinish) {
  // The account reward dialog belongs to the social accounts; until it is there the completion runs.
  engine::Log::Info("[Login] no Main_Account_Reward_Dialog yet");
  if (onFinish) onFinish();
}
