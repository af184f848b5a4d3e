// What the login flow shows the player, as one seam: the notice before a cloud save is applied, the
// choice between two saves, the confirmation of an account switch, the account conflict, the waiting
// overlay and the binding reward. The game's screens implement it with its dialogs; tests answer it.
// Every answer comes at most once.
#pragma once

#include <functional>

#include "gamedata/record/version_map.h"
#include "gamedata/service_events.h"

class UserData;

class ILoginScreens {
 public:
  virtual ~ILoginScreens() = default;
  // "TID_CODE_GET_CLOUD_DATE" with its one button; `onNext` runs when it is pressed (and it closes).
  virtual void ShowCloudNotice(std::function<void()> onNext) = 0;
  // The two saves side by side, then the confirmation; only a confirmed choice comes back
  // (USE_SERVER or USE_LOCAL), after which both dialogs close. The back key does nothing on them.
  virtual void ChooseSave(UserData& cloud, std::function<void(KivSDK::VersionMap::MergeResult)> onConfirmed) = 0;
  // The other account's save; true when the player confirms the switch.
  virtual void ConfirmSwitch(UserData& other, std::function<void(bool confirmed)> onAnswer) = 0;
  // At most one at a time: a second call while one shows is dropped. Its buttons and the back key run
  // the action once.
  virtual void ShowAccountConflict(std::function<void()> action) = 0;
  virtual void ShowWaiting() = 0;
  virtual void HideWaiting() = 0;
  // "Main_Account_Reward_Dialog" with the completion action (may be empty).
  virtual void ShowBindReward(KivSDK::CredentialType type, std::function<void()> onFinish) = 0;
};
