// The login flow: a device login at game start, a social login or binding when the player connects an
// account, the choice between the local and the cloud save, an account switch, and a fresh device login
// after a refused save. KivSDK::LoginLogicBase holds the flow; VLoginLogic fills its hooks with the
// game's record, screens and events. The login state (VGlobalValues::LoginState) is written only here.
// Nothing of the cloud is applied before the player has seen it (the notice or the choice), the
// replaced record is kept as "data.replaced", and an unreadable cloud file is never overwritten by a
// login that took it for empty.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/routine.h"
#include "foundation/core/logic_base.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/global_values.h"
#include "online/account/login_screens.h"
#include "online/account/network.h"

// What the logic works with; the runtime fills it before it creates the logic.
struct LoginLogicContext {
  UserData* record = nullptr;
  // A new record with the game's environment, reset to a new player's values.
  std::function<std::unique_ptr<UserData>()> newRecord;
  std::shared_ptr<ILoginScreens> screens;
  // The identity token of a social provider (Facebook, Apple); none: no provider, an empty token.
  std::function<std::string(KivSDK::CredentialType)> socialToken;
  std::function<void(const engine::Json* reply)> remoteConfigs;  // none: VRemoteConfigManager
  std::function<void(std::string_view key, const std::string& value)> debugInfo;
  std::function<std::string()> lastBindReason;  // VSocialLogic.lastBindReason; none: ""
};

namespace KivSDK {

class LoginLogicBase : public VLogicBase {
 public:
  static constexpr double TryLoginInterval = 1.0;

  void OnCreated() override;

  // The two entries
  virtual void StartLogin(CredentialType credentialType);
  void BindSocial(CredentialType type);

  const std::string& GetAccountId() const { return accountId; }

 protected:
  // Hooks
  virtual std::string GetToken(CredentialType type) = 0;
  virtual void OnLoginFailed(AccountErrorCode error, const engine::Json* raw) = 0;
  virtual void OnLoginSuccessWithLocalData(CredentialType credentialType) = 0;
  virtual void OnLoginSuccessWithRemoteData(const engine::Json& remote, bool byUser, CredentialType credentialType,
                                            std::function<void()> onApply) = 0;
  using MergeChoice = std::function<void(VersionMap::MergeResult)>;
  virtual void HandleMergeConflict(const engine::Json& remote, std::shared_ptr<UserData> remoteUser,
                                   CredentialType credentialType, MergeChoice onFinish) = 0;
  virtual bool CanProcessLogin() = 0;
  // A record read from `remote` (none: a new player's); none when `remote` does not read whole.
  virtual std::shared_ptr<UserData> CreateUserData(const engine::Json* remote) = 0;
  virtual UserData* GetUserData() = 0;
  virtual void OnBindSocialFailed(AccountErrorCode error, CredentialType type) = 0;
  virtual void OnBindSocialSuccessWithLocalData(CredentialType type) = 0;
  virtual void OnBindSocialSuccessWithRemoteData(const engine::Json* remote, CredentialType type) = 0;
  virtual void HandleSocialBindConflict(const engine::Json* remote, std::shared_ptr<UserData> remoteUser,
                                        CredentialType type, std::function<void(bool bind)> onFinish) = 0;
  virtual void LogoutOldSocialAccounts(CredentialType type, std::function<void()> onFinished) = 0;

  virtual void HandleLogin(const LoginResult& result, CredentialType credentialType);
  void HandleUserChoiceLogin(VersionMap::MergeResult result, std::shared_ptr<const engine::Json> jsonFile,
                             std::shared_ptr<UserData> remoteUser, bool byUser, CredentialType credentialType);
  void HandleUserChoiceBindSocial(bool bind, std::shared_ptr<const engine::Json> jsonFile, CredentialType type);
  void OnBindSocialFinish(AccountErrorCode error, const engine::Json* reply, CredentialType type);

  std::string accountId;
  std::optional<LoginResult> pendingLoginResult;
  CredentialType pendingLoginType = CredentialType::DEVICE;

 private:
  engine::Routine TryLogin();
  void ProcessPendingLogin();
};

}  // namespace KivSDK

class VLoginLogic : public KivSDK::LoginLogicBase {
 public:
  static LoginLogicContext& Context();
  static constexpr std::string_view kReplacedSuffix = "replaced";

  void StartLogin(KivSDK::CredentialType credentialType) override;

 protected:
  void registerEvents() override;
  void HandleLogin(const KivSDK::LoginResult& result, KivSDK::CredentialType credentialType) override;

  std::string GetToken(KivSDK::CredentialType type) override;
  void OnLoginFailed(KivSDK::AccountErrorCode error, const engine::Json* raw) override;
  void OnLoginSuccessWithLocalData(KivSDK::CredentialType credentialType) override;
  void OnLoginSuccessWithRemoteData(const engine::Json& remote, bool byUser, KivSDK::CredentialType credentialType,
                                    std::function<void()> onApply) override;
  void HandleMergeConflict(const engine::Json& remote, std::shared_ptr<UserData> remoteUser,
                           KivSDK::CredentialType credentialType, MergeChoice onFinish) override;
  bool CanProcessLogin() override { return true; }
  std::shared_ptr<UserData> CreateUserData(const engine::Json* remote) override;
  UserData* GetUserData() override { return context.record; }
  void OnBindSocialFailed(KivSDK::AccountErrorCode error, KivSDK::CredentialType type) override;
  void OnBindSocialSuccessWithLocalData(KivSDK::CredentialType type) override;
  void OnBindSocialSuccessWithRemoteData(const engine::Json* remote, KivSDK::CredentialType type) override;
  void HandleSocialBindConflict(const engine::Json* remote, std::shared_ptr<UserData> remoteUser,
                                KivSDK::CredentialType type, std::function<void(bool bind)> onFinish) override;
  void LogoutOldSocialAccounts(KivSDK::CredentialType type, std::function<void()> onFinished) override;

 private:
  void ApplyRemoteData(const engine::Json& remote, KivSDK::CredentialType credentialType);
  // The record on disk is kept as "data.replaced" before `remote` (none: a new player's) replaces it,
  // and the new one is written at once.
  void ReplaceRecord(const engine::Json* remote);
  void OnLoginFinish(KivSDK::CredentialType credentialType, bool localLogin);
  void OnSocialLoggedIn(KivSDK::CredentialType type);
  void OnSocialBindSuccess(KivSDK::CredentialType type, bool local);
  void TryToShowBindSocialReward(KivSDK::CredentialType type, bool local);
  void SetLoginState(LoginState state);
  void Debug(std::string_view key, const std::string& value) const;
  void HideWaiting();

  LoginLogicContext context;
  bool waitingShown = false;  // the overlay of a social login is up: the flow takes it down
};
