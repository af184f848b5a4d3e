// The login flow's questions as the player meets them: the message box for the cloud notice, the
// progress choice and its confirmation, the account conflict notice and the waiting overlay.
#pragma once

#include "online/account/login_screens.h"

class GameLoginScreens final : public ILoginScreens {
 public:
  void ShowCloudNotice(std::function<void()> onNext) override;
  void ChooseSave(UserData& cloud, std::function<void(KivSDK::VersionMap::MergeResult)> onConfirmed) override;
  void ConfirmSwitch(UserData& other, std::function<void(bool confirmed)> onAnswer) override;
  void ShowAccountConflict(std::function<void()> action) override;
  void ShowWaiting() override;
  void HideWaiting() override;
  void ShowBindReward(KivSDK::CredentialType type, std::function<void()> onFinish) override;
};
