/*
 * Carries a login or a binding from the network reply to a settled record. HandleLogin reads the
 * account id and the save from the reply, lets the version maps of both records decide, and ends
 * in the local-data hook, the remote-data hook or a question to the player. A binding refused
 * because the social account is already bound leads, once confirmed, to a login to that other
 * account. Callbacks hold a Ref to the logic and stop when it is gone, and they share ownership of
 * the save and its record while a dialog waits. The game's hooks replace the record first and send
 * the events afterwards, so listeners meet the new data.
 */
#include "online/account/login_logic.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "engine/io/prefs.h"
#include "foundation/context/game_context.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/game_start_event.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/remote/remote_config_manager.h"
#include "online/account/game_login_screens.h"
#include "online/log_redaction.h"

using KivSDK::AccountErrorCode;
using KivSDK::CredentialType;
using KivSDK::LoginResult;
using KivSDK::Network;
using Merge = KivSDK::VersionMap::MergeResult;

namespace {

std::string CredentialName(CredentialType type) {
  switch (type) {
    case CredentialType::DEVICE: return "DEVICE";
    case CredentialType::FACEBOOK: return "FACEBOOK";
    case CredentialType::FRIEBASE: return "FRIEBASE";
    case CredentialType::WECHAT: return "WECHAT";
    case CredentialType::APPLE: return "APPLE";
  }
  // Reached for a value outside the listed ones, which is then shown as its number.
  return std::to_string(static_cast<int>(type));
}

// The reply's "account"."id" when "account" is an object holding a text id.
std::optional<std::string> AccountIdOf(const engine::Json* reply) {
  // Each level is checked before it is read, so a malformed reply gives none instead of throwing:
  // {"account":{"id":7}} yields none because 7 is not text.
  if (!reply || !reply->is_object()) return std::nullopt;
  auto account = reply->find("account");
  if (account == reply->end() || !account->is_object()) return std::nullopt;
  auto id = account->find("id");
  if (id == account->end() || !id->is_string()) return std::nullopt;
  return id->get<std::string>();
}

// The reply's "file", none when absent or null.
std::shared_ptr<const engine::Json> FileOf(const engine::Json* reply) {
  if (!reply || !reply->is_object()) return nullptr;
  auto file = reply->find("file");
  if (file == reply->end() || file->is_null()) return nullptr;
  // A copy, because the save is still needed in dialog callbacks after the reply has gone. An
  // empty object counts as a file; just absent and null do not.
  return std::make_shared<const engine::Json>(*file);
}

}  // namespace

namespace KivSDK {

// --- the reusable flow -------------------------------------------------------------------------

void LoginLogicBase::OnCreated() {
  VLogicBase::OnCreated();
  StartRoutine(TryLogin().Named("LoginLogic.TryLogin"));
}

// Looks once per interval for a result that StartLogin parked because CanProcessLogin said no.
// VLoginLogic answers yes every time, so there StartLogin passes results straight to HandleLogin.
engine::Routine LoginLogicBase::TryLogin() {
  while (true) {
    if (pendingLoginResult && CanProcessLogin()) {
      ProcessPendingLogin();
      co_return;
    }
    co_await engine::WaitRealSeconds{TryLoginInterval};
  }
}

void LoginLogicBase::ProcessPendingLogin() {
  // Needs a parked result. It is moved out and the slot is emptied before handling, so a login
  // started from inside HandleLogin can park its own result without having it erased here.
  LoginResult result = std::move(*pendingLoginResult);
  const CredentialType type = pendingLoginType;
  pendingLoginResult.reset();
  pendingLoginType = CredentialType::DEVICE;
  HandleLogin(result, type);
}

void LoginLogicBase::StartLogin(CredentialType credentialType) {
  engine::Ref<LoginLogicBase> self(this);
  Network::Get().Login(credentialType, GetToken(credentialType), [self, credentialType](LoginResult result) {
    LoginLogicBase* logic = self.Get();
    if (!logic) return;
    if (logic->CanProcessLogin()) {
      logic->HandleLogin(result, credentialType);
    } else {
      logic->pendingLoginResult = std::move(result);
      logic->pendingLoginType = credentialType;
    }
  });
}

// Settles a reply in a fixed order: error, account id, remote record, local record, merge. A reply
// without a readable id leaves the earlier accountId in place.
void LoginLogicBase::HandleLogin(const LoginResult& result, CredentialType credentialType) {
  const engine::Json* reply = result.resp ? &*result.resp : nullptr;
  if (result.error != AccountErrorCode::OK) return OnLoginFailed(result.error, reply);
  if (std::optional<std::string> id = AccountIdOf(reply)) accountId = *id;
  std::shared_ptr<const engine::Json> remote = FileOf(reply);
  // VLoginLogic returns a new player's record when there is no file, so for it a missing save goes
  // on to the merge below, and a null record means a file that could not be read.
  std::shared_ptr<UserData> remoteUser = CreateUserData(remote.get());
  UserData* local = GetUserData();
  if (!local) return OnLoginFailed(AccountErrorCode::ClientInternal, reply);
  if (!remoteUser) {
    // Taken for an empty cloud, the local save would be uploaded over a file the server still has.
    if (remote) {
      engine::Log::Error("[Login] the cloud save does not read whole: the login fails and nothing is sent");
      return OnLoginFailed(AccountErrorCode::ClientInternal, reply);
    }
    local->SetUserId(accountId);
    return OnLoginSuccessWithLocalData(credentialType);
  }
  HandleUserChoiceLogin(local->GetVersionMap().GetMergeResult(remoteUser->GetVersionMap()), remote, remoteUser, false,
                        credentialType);
}

// Runs once with the verdict of the version maps and, after CONFLICT, a second time with the
// player's choice and byUser true. That flag later spares the player the cloud notice, since the
// cloud save was picked by hand.
void LoginLogicBase::HandleUserChoiceLogin(VersionMap::MergeResult result, std::shared_ptr<const engine::Json> jsonFile,
                                           std::shared_ptr<UserData> remoteUser, bool byUser,
                                           CredentialType credentialType) {
  UserData* local = GetUserData();
  if (!local || !remoteUser) return;
  // With no file the remote record is just a new player's, so even a USE_SERVER verdict keeps the
  // local save. It also makes the dereference of jsonFile in the USE_SERVER case valid.
  if (result == Merge::USE_SERVER && !jsonFile) result = Merge::USE_LOCAL;  // nothing to apply
  engine::Ref<LoginLogicBase> self(this);
  switch (result) {
    case Merge::CONFLICT:
      HandleMergeConflict(jsonFile ? *jsonFile : engine::Json::object(), remoteUser, credentialType,
                          [self, jsonFile, remoteUser, credentialType](Merge choice) {
                            if (LoginLogicBase* logic = self.Get())
                              logic->HandleUserChoiceLogin(choice, jsonFile, remoteUser, true, credentialType);
                          });
      break;
    // The id and the version map are settled before the success hook, because that hook announces
    // the finished login to listeners.
    case Merge::USE_LOCAL:
      local->SetUserId(accountId);
      local->GetVersionMap().ResolveConflict(remoteUser->GetVersionMap());
      OnLoginSuccessWithLocalData(credentialType);
      break;
    case Merge::USE_SERVER:
      local->SetUserId(accountId);
      // The version maps are reconciled in the callback, not here: the hook may first wait for the
      // player, and until then the local map must stay as it is.
      OnLoginSuccessWithRemoteData(*jsonFile, byUser, credentialType, [self, remoteUser] {
        if (LoginLogicBase* logic = self.Get())
          if (UserData* record = logic->GetUserData()) record->GetVersionMap().ResolveConflict(remoteUser->GetVersionMap());
      });
      break;
  }
}

void LoginLogicBase::BindSocial(CredentialType type) {
  engine::Ref<LoginLogicBase> self(this);
  Network::Get().BindSocialUser(type, GetToken(type),
                                [self](AccountErrorCode code, const engine::Json* reply, CredentialType t) {
                                  if (LoginLogicBase* logic = self.Get()) logic->OnBindSocialFinish(code, reply, t);
                                });
}

// Success and the already-bound conflict both need a reply; everything else ends in
// OnBindSocialFailed.
void LoginLogicBase::OnBindSocialFinish(AccountErrorCode error, const engine::Json* reply, CredentialType type) {
  if (reply && error == AccountErrorCode::OK) return OnBindSocialSuccessWithLocalData(type);
  if (reply && (error == AccountErrorCode::FacebookAlreadyBind || error == AccountErrorCode::AppleSignInAlreadyBind)) {
    std::shared_ptr<const engine::Json> file = FileOf(reply);
    // If the other account has no save, this gives a new player's record to show, and `file` stays
    // null. ReplaceRecord later takes that null as the order to start a new player.
    std::shared_ptr<UserData> user = CreateUserData(file.get());
    if (!user) {
      engine::Log::Error("[Login] the other account's save does not read whole: the binding fails");
      return OnBindSocialFailed(AccountErrorCode::ClientInternal, type);
    }
    engine::Ref<LoginLogicBase> self(this);
    return HandleSocialBindConflict(file.get(), user, type, [self, file, type](bool bind) {
      if (LoginLogicBase* logic = self.Get()) logic->HandleUserChoiceBindSocial(bind, file, type);
    });
  }
  OnBindSocialFailed(error, type);
}

void LoginLogicBase::HandleUserChoiceBindSocial(bool bind, std::shared_ptr<const engine::Json> jsonFile,
                                                CredentialType type) {
  // A declined switch ends as a failed binding, so the overlay, the prompt and the events are
  // handled in one place.
  if (!bind) return OnBindSocialFailed(AccountErrorCode::ClientInternal, type);
  engine::Ref<LoginLogicBase> self(this);
  // The login waits for the logout's callback, and the token is fetched only then, after the other
  // provider was told to sign out.
  LogoutOldSocialAccounts(type, [self, jsonFile, type] {
    LoginLogicBase* logic = self.Get();
    if (!logic) return;
    Network::Get().Login(type, logic->GetToken(type), [self, jsonFile, type](LoginResult result) {
      LoginLogicBase* logic = self.Get();
      if (!logic) return;
      // Only a login that reached the other account may take its save: anything else would put that
      // save under this account's id and upload it here.
      std::optional<std::string> id =
          result.error == AccountErrorCode::OK ? AccountIdOf(result.resp ? &*result.resp : nullptr) : std::nullopt;
      if (!id || id->empty()) {
        engine::Log::Warning("[Login] the login to the other account failed: " +
                             std::string(AccountErrorCodeName(result.error)) + "; nothing is switched");
        return logic->OnBindSocialFailed(result.error, type);
      }
      // Must be set before the success hook: ReplaceRecord stamps accountId on the record it
      // loads, and the old id would otherwise go onto the other account's save.
      logic->accountId = *id;
      if (UserData* record = logic->GetUserData()) record->SetUserId(*id);
      engine::Log::Info("login acctountID:***");
      logic->OnBindSocialSuccessWithRemoteData(jsonFile.get(), type);
    });
  });
}

}  // namespace KivSDK

// --- the game's login ---------------------------------------------------------------------------


LoginLogicContext& VLoginLogic::Context() { return KivSDK::GameContext::Current().Get<LoginLogicContext>(); }

void VLoginLogic::registerEvents() {
  // Takes a copy, so whatever is put into Context() after this point is not seen by the logic. The
  // default screens go into the copy alone.
  context = Context();
  if (!context.screens) context.screens = std::make_shared<GameLoginScreens>();
  engine::Ref<VLoginLogic> self(this);
  GetEventComp()->Listen<GameEvents::GameStart>([this](GameEvents::GameStart&) {
    // A GameStart that arrives while a login is running or done starts no second one.
    if (VGlobalValues::Current().LoginState != LoginState::NOT_LOGIN) return;
    Debug("login", "start with device id");
    StartLogin(CredentialType::DEVICE);
  });
  GetEventComp()->Listen<GameEvents::SocialOnLoggedIn>([this](GameEvents::SocialOnLoggedIn& e) {
    e.token.clear();  // the pooled event would keep it until the next sign-in
    OnSocialLoggedIn(e.type);
  });
  GetEventComp()->Listen<GameEvents::ShowAccountConflictDialog>([this, self](GameEvents::ShowAccountConflictDialog&) {
    context.screens->ShowAccountConflict([self] {
      VLoginLogic* logic = self.Get();
      if (!logic) return;
      // The dialogs are closed down to the main one before the new device login, which may bring
      // up a notice or a choice of its own.
      logic->GetEventComp()->Send(GameEvents::BackToMainDialog::Create());
      logic->StartLogin(CredentialType::DEVICE);
    });
  });
}

void VLoginLogic::SetLoginState(LoginState state) { VGlobalValues::Current().LoginState = state; }

void VLoginLogic::Debug(std::string_view key, const std::string& value) const {
  if (context.debugInfo) context.debugInfo(key, value);
}

void VLoginLogic::HideWaiting() {
  // Takes down just the overlay this flow put up; the flag keeps the call harmless on paths that
  // showed none, such as a device login.
  if (!waitingShown) return;
  waitingShown = false;
  context.screens->HideWaiting();
}

void VLoginLogic::StartLogin(CredentialType credentialType) {
  // Set before the request goes out, so that a reply handled at once is not overwritten with
  // CONNECTING.
  SetLoginState(LoginState::CONNECTING);
  LoginLogicBase::StartLogin(credentialType);
}

void VLoginLogic::HandleLogin(const LoginResult& result, CredentialType credentialType) {
  // The remote configs are handled after the login step and for failed logins too, so their
  // handler must accept a null reply. A login still waiting for the player's answer does not hold
  // them back.
  LoginLogicBase::HandleLogin(result, credentialType);
  const engine::Json* reply = result.resp ? &*result.resp : nullptr;
  if (context.remoteConfigs) context.remoteConfigs(reply);
  else VRemoteConfigManager::HandleRemoteConfigs(reply);
}

// Does not throw: an exception from the device id or the provider is logged and becomes an empty
// token, as do a missing provider and the types without a case.
std::string VLoginLogic::GetToken(CredentialType type) {
  try {
    switch (type) {
      case CredentialType::DEVICE: return Network::DeviceId();
      case CredentialType::FACEBOOK:
      case CredentialType::APPLE:
        if (context.socialToken) return context.socialToken(type);
        engine::Log::Warning("GetToken:" + CredentialName(type) + "-- exception:no social provider");
        return {};
      default: return {};
    }
  } catch (const std::exception& e) {
    engine::Log::Error("GetToken:" + CredentialName(type) + "-- exception:" + KivSDK::LogSafe(e.what()));
    return {};
  }
}

std::shared_ptr<UserData> VLoginLogic::CreateUserData(const engine::Json* remote) {
  std::shared_ptr<UserData> user = context.newRecord ? std::shared_ptr<UserData>(context.newRecord())
                                                     : std::make_shared<UserData>();
  // A record from newRecord comes already reset, while a plain one has to be initialised here
  // before the save is read into it.
  if (!context.newRecord) user->Init();
  if (remote && !user->FromJSON(remote)) return nullptr;
  return user;
}

void VLoginLogic::OnLoginFailed(AccountErrorCode error, const engine::Json*) {
  // Back to NOT_LOGIN, so a later GameStart may try again and a social sign-in is taken as a
  // login, not as a binding.
  SetLoginState(LoginState::NOT_LOGIN);
  Debug("login", "failed " + std::string(KivSDK::AccountErrorCodeName(error)));
  HideWaiting();
}

void VLoginLogic::OnLoginSuccessWithLocalData(CredentialType credentialType) {
  OnLoginFinish(credentialType, true);
  Debug("login", "use local");
}

void VLoginLogic::OnLoginSuccessWithRemoteData(const engine::Json& remote, bool byUser, CredentialType credentialType,
                                               std::function<void()> onApply) {
  // The player has already chosen this save in the conflict dialog, so it is applied without a
  // notice.
  if (byUser) {
    if (onApply) onApply();
    return ApplyRemoteData(remote, credentialType);
  }
  engine::Ref<VLoginLogic> self(this);
  // The overlay of a social login would sit over the notice.
  HideWaiting();
  // The save is copied because `remote` is a reference that need not outlive this call, while the
  // button may be pressed much later. If the notice is not answered, neither onApply nor
  // ApplyRemoteData runs.
  context.screens->ShowCloudNotice([self, file = std::make_shared<const engine::Json>(remote), credentialType, onApply] {
    VLoginLogic* logic = self.Get();
    if (!logic) return;
    if (onApply) onApply();
    logic->ApplyRemoteData(*file, credentialType);
  });
}

void VLoginLogic::HandleMergeConflict(const engine::Json&, std::shared_ptr<UserData> remoteUser, CredentialType,
                                      MergeChoice onFinish) {
  HideWaiting();
  // ChooseSave keeps a bare pointer to the record. Capturing remoteUser in the callback is what
  // keeps it alive until the player confirms.
  context.screens->ChooseSave(*remoteUser, [remoteUser, onFinish](Merge choice) { onFinish(choice); });
}

// The order matters: save the current record, copy it aside, clear the preferences, load the new
// data, stamp the account id, write. Copying after the load would keep the wrong record.
void VLoginLogic::ReplaceRecord(const engine::Json* remote) {
  UserData* record = context.record;
  if (!record) return;
  // What is replaced stays beside the new record, whole and current, for save_codec to put back.
  const std::filesystem::path file = UserData::UserDataFileName();
  // Writes the state in memory first, since the file on disk may be behind it and the copy is
  // taken from the file.
  record->SaveToFile();
  std::filesystem::path kept = engine::fileio::CopyAside(file, kReplacedSuffix);
  if (!kept.empty()) {
    // Limits the copy to reading and writing by its owner. The error_code overload does not throw,
    // so a platform that refuses this does not stop the switch.
    std::error_code ignored;
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
    engine::Log::Info("[Login] the replaced record is kept as " + kept.filename().string());
  }
  if (!remote) {
    // Read before Init resets the record, then put back. If accountId is set and differs, it
    // replaces this id further down.
    const std::string id = record->UserId();
    Debug("bind fb", "sremote file == null create new user:***");
    record->Init();
    record->SetUserId(id);
  }
  // Clears every preference, not just those of the record: the video book's "__GameVideoData" goes
  // too, so one account's counters are not carried over to the next.
  engine::Engine::Current().GetPrefs().DeleteAll();
  if (remote && !record->FromJSON(remote)) engine::Log::Error("[Login] the cloud save could not be applied");
  // The record belongs to the account just signed in, whatever id the file carried: without it the
  // save loop would never send this record again.
  if (!accountId.empty() && record->UserId() != accountId) record->SetUserId(accountId);
  // A failed write is only logged; the record is marked dirty in either case.
  if (!record->SaveToFile()) engine::Log::Error("[Login] the applied record could not be written yet");
  record->MarkDirty();
}

void VLoginLogic::ApplyRemoteData(const engine::Json& remote, CredentialType credentialType) {
  Debug("login", "use remote");
  // The record is replaced before the events go out, since listeners of OnApplyOtherUserData read
  // it anew. OnLoginFinish comes last, so the login is announced with the new record in place.
  ReplaceRecord(&remote);
  if (context.record) context.record->SyncGroupId();
  GetEventComp()->Send(GameEvents::OnApplyOtherUserData::Create());
  GetEventComp()->Send(GameEvents::BackToMainDialog::Create());
  OnLoginFinish(credentialType, false);
}

void VLoginLogic::OnLoginFinish(CredentialType credentialType, bool localLogin) {
  // The state comes first, so a listener of LoginFinished already finds LOGIN_SUCCESS.
  SetLoginState(LoginState::LOGIN_SUCCESS);
  HideWaiting();
  GetEventComp()->Send(GameEvents::LoginFinished::Create(localLogin, credentialType));
  GetEventComp()->Send(GameEvents::FetchSocialInfos::Create());
  // Device logins have no social reward to show.
  if (credentialType != CredentialType::DEVICE) TryToShowBindSocialReward(credentialType, localLogin);
}

void VLoginLogic::OnSocialLoggedIn(CredentialType type) {
  // Anything short of LOGIN_SUCCESS, a device login still connecting included, makes the sign-in a
  // login of its own. Once logged in, the same event binds the social account to the current one.
  if (VGlobalValues::Current().LoginState != LoginState::LOGIN_SUCCESS) {
    context.screens->ShowWaiting();
    waitingShown = true;
    StartLogin(type);
    return;
  }
  Debug("bind social:" + CredentialName(type), "start");
  Ports::Adverts().SetLeaveAppReason(LeaveAppReason::SOCIAL_BIND);
  BindSocial(type);
}

void VLoginLogic::HandleSocialBindConflict(const engine::Json*, std::shared_ptr<UserData> remoteUser,
                                           CredentialType, std::function<void(bool bind)> onFinish) {
  engine::Ref<VLoginLogic> self(this);
  // The callback holds remoteUser because the dialog is given a reference to it. The overlay goes
  // up only after a yes, as the logout and login follow then; a failed or a finished switch takes
  // it down.
  context.screens->ConfirmSwitch(*remoteUser, [self, remoteUser, onFinish](bool confirmed) {
    VLoginLogic* logic = self.Get();
    if (!logic) return;
    if (confirmed) {
      logic->context.screens->ShowWaiting();
      logic->waitingShown = true;
    }
    onFinish(confirmed);
  });
}

void VLoginLogic::LogoutOldSocialAccounts(CredentialType type, std::function<void()> onFinished) {
  // Signs out the other provider only: Apple replaces Facebook and the reverse. The one being
  // bound stays signed in because its token is needed for the login that follows. The callback
  // runs at once, without waiting for the sign-out.
  if (type == CredentialType::APPLE) GetEventComp()->Send(VSocial::SocialLogout::Create(CredentialType::FACEBOOK));
  if (type == CredentialType::FACEBOOK) GetEventComp()->Send(VSocial::SocialLogout::Create(CredentialType::APPLE));
  if (onFinished) onFinished();
}

// Also the end of a declined switch. The provider just tried is signed out again, so its sign-in
// does not outlast a binding that did not happen.
void VLoginLogic::OnBindSocialFailed(AccountErrorCode error, CredentialType type) {
  Debug("bind fb", "failed " + std::string(KivSDK::AccountErrorCodeName(error)));
  HideWaiting();
  GetEventComp()->Send(GameEvents::PromptShowText::Create("TID_CODE_RETRY"));
  GetEventComp()->Send(VSocial::SocialLogout::Create(type));
  GetEventComp()->Send(GameEvents::BindSocialFinished::Create(false, type));
}

void VLoginLogic::OnBindSocialSuccessWithLocalData(CredentialType type) {
  Debug("bind fb", "succ with local");
  OnSocialBindSuccess(type, true);
}

void VLoginLogic::OnBindSocialSuccessWithRemoteData(const engine::Json* remote, CredentialType type) {
  Debug("bind fb", "succ with remote");
  waitingShown = false;
  context.screens->HideWaiting();
  // A null remote means the other account has no save, and the record starts over as a new
  // player's.
  ReplaceRecord(remote);
  if (context.record) context.record->SyncGroupId();
  GetEventComp()->Send(GameEvents::OnApplyOtherUserData::Create());
  GetEventComp()->Send(GameEvents::BackToMainDialog::Create());
  OnSocialBindSuccess(type, false);
}

// The login state is left alone here: a binding starts only from LOGIN_SUCCESS.
void VLoginLogic::OnSocialBindSuccess(CredentialType type, bool local) {
  GetEventComp()->Send(GameEvents::FetchSocialInfos::Create());
  GetEventComp()->Send(GameEvents::BindSocialFinished::Create(true, type));
  if (type != CredentialType::DEVICE) TryToShowBindSocialReward(type, local);
}

void VLoginLogic::TryToShowBindSocialReward(CredentialType type, bool local) {
  if (!context.record || context.record->FBBindRwdCollected()) return;
  std::shared_ptr<ILoginScreens> screens = context.screens;
  // Holds the screens and not the logic, so the action can still run from the event queue after
  // the logic is gone.
  auto action = [screens, type](std::function<void()> onFinish) { screens->ShowBindReward(type, std::move(onFinish)); };
  const std::string reason = context.lastBindReason ? context.lastBindReason() : std::string();
  // Shown at once only when the local save stayed and the binding did not start from "main". With
  // reason "" and local true it runs now; with "main", or after a switch to a remote save, it
  // waits until the map has loaded.
  if (reason != "main" && local) return action(nullptr);
  GetEventComp()->Send(GameEvents::PushActionAfterMapLoaded::Create(action));
}
