/*
 * Ties the notification batch and the permission requests to the game's events. A pause or a
 * trigger event clears what is pending, builds a new batch from the clock, the saved values and
 * the aquarium, and hands it to the platform; a resume only clears. Two flags are kept apart
 * throughout: the system permission, read from VSDKManager, and the player's switch in the game
 * settings. Requests go to the platform, and SDK callbacks later bring the switch into line with
 * the permission. The saved values remember the last timed request, whether the first one was made
 * and the permission last seen.
 */
#include "platform/notification/notification_logic.h"

#include "device/platform_utils.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_iap_store.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/game_settings.h"
#include "gamedata/texts/localization_manager.h"
#include "platform/notification/notification_dialogs.h"
#include "platform/sdk_manager.h"
#include "platform/sdk_manager_events.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "ui/registry/popup_events.h"

namespace {

engine::Prefs& Prefs() { return KivSDK::GameContext::Current().Prefs(); }

// A missing manager counts as no permission.
bool PermissionFlag() {
  VSDKManager* manager = VSDKManager::Instance();
  return manager && manager->SysNotificationSwitch;
}

bool GameSwitch() { return VGameSettings::Instance()->NotificationEnabled(); }
void SetGameSwitch(bool on) { VGameSettings::Instance()->SetNotificationEnabled(on); }

// Taking the column as a member pointer keeps the null check in one place. Without the table the
// value is 0, so a minimum level of 0 stops nobody.
int ConfigValue(int VTableGameConfigEntry::*column) {
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  return config ? (*config).*column : 0;
}

std::string Translate(std::string_view id, const std::optional<std::string>& arg) {
  VLocalizationManager* texts = VLocalizationManager::Instance();
  if (!texts) return std::string(id);
  return arg ? texts->Translate(id, *arg) : texts->Translate(id);
}

}  // namespace

void VNotificationLogic::OnCreated() {
  VLogicBase::OnCreated();
  // Asked on every creation, without looking at the switch, the level or the waiting time.
  VPlatformUtils::Instance().RequestNotificationAuthorization("");
}

void VNotificationLogic::registerEvents() {
  VGameEventComponent* events = GetEventComp();
  events->Listen<NotificationEvents::TryToRequestNotificationAuthorization>(
      [this](auto& e) { OnTryToRequestAuthorization(e); });
  events->Listen<NotificationEvents::FunctionRequestNotificationAuthorization>(
      [this](auto&) { OnFunctionReqeustAuthorization("", false, false); });
  events->Listen<SDKManagerEvents::SDKManagerCB>([this](auto& e) { OnRequestAuthorizationResult(e); });
  events->Listen<GameEvents::IAPSuccessFinish>([this](auto& e) { OnIapSuccessFinish(e); });
  events->Listen<GameEvents::PopNotification>([this](GameEvents::PopNotification& e) { OnPopNotification(e); });
  events->Listen<NotificationEvents::TryPopRequestNotificationAuthorization>([this](auto& e) { OnTryPopRequest(e); });
  events->Listen<NotificationEvents::TriggerNotification>([this](auto&) {
    // Cleared first, so the new batch replaces the pending one instead of adding to it.
    ClearNotifications();
    ScheduleNotifications();
  });
}

void VNotificationLogic::OnApplicationPause(bool paused) {
  // Runs in both directions: on resume it removes reminders a player in the game no longer needs,
  // on pause it makes room for the new batch.
  ClearNotifications();
  if (paused) ScheduleNotifications();
}

// Notifications

void VNotificationLogic::ClearNotifications() {
  engine::Log::Info("ClearNotifications");
  VPlatformUtils::Instance().ClearNotifications(std::string(kReceiver));
}

std::vector<VNotification::sNotification> VNotificationLogic::MakeBatch() {
  // With the switch off the batch is empty and nothing is scheduled. The system permission is not
  // consulted here.
  if (!GameSwitch()) return {};
  IAquarium& tank = Ports::Aquarium();
  notification::BatchInputs in;
  in.now = KivSDK::TimeUtils::LocalTimestamp();
  in.firstEnterTime = Prefs().GetInt64(kFirstEnterTime, 0);
  in.feedUnlocked = tank.IsFeedUnlocked();
  in.feedCd = tank.GetFeedCd();
  in.feedTimes = tank.GetFeedTimes();
  if (hintWord) in.hintWord = hintWord().value_or("");
  // The upper bound is excluded, so the draw is 4, 5 or 6, matching the numbered reminder texts.
  in.reminderText = GlobalRandom().Get().Next(4, 7);
  VPlatformUtils& platform = VPlatformUtils::Instance();
  in.platform = platform.GetPlatform();
  // Asked for only on Android, the one platform where the batch uses it.
  if (in.platform == "Android") in.platformVersion = platform.GetPlatformVersion();
  in.translate = &Translate;
  std::vector<VNotification::sNotification> batch = notification::BuildBatch(in);
  if (batch.empty()) return batch;
  // Logged before the renumbering, because the log reads each notification's type from its
  // original id.
  engine::Log::Info(notification::DescribeBatch(batch, in.now));
  notification::Renumber(batch);
  return batch;
}

void VNotificationLogic::ScheduleNotifications() {
  std::vector<VNotification::sNotification> batch = MakeBatch();
  if (batch.empty()) return;
  std::vector<VPlatformUtils::Notification> list;
  list.reserve(batch.size());
  // Only these fields reach the platform; the sequence id, the end time and the extra text stay
  // behind.
  for (const VNotification::sNotification& n : batch)
    list.push_back({.id = n.id, .seconds = n.seconds, .title = n.title, .text = n.text,
                    .intervalSeconds = n.intervalSeconds});
  VPlatformUtils::Instance().ScheduleNotifications(list, std::string(kReceiver));
}

// Permission

int VNotificationLogic::Level() const { return record ? record->Level() : 0; }
// Can be false with the permission granted and just the switch off. Callers then still call the
// request function, which returns at its first check.
bool VNotificationLogic::BothOn() const { return GameSwitch() && PermissionFlag(); }

// Goes through permission, level and waiting time in that order, so a refusal by level does not
// start a new wait. The result is false on every path and does not tell whether a request was
// made.
bool VNotificationLogic::OnFunctionReqeustAuthorization(const std::string&, bool calculateCd, bool checkLevel) {
  engine::Log::Info("[VNotificationLogic]OnFunctionReqeustAuthorization enter");
  if (PermissionFlag()) return false;
  engine::Log::Info(std::string("[VNotificationLogic]IsNotificationOff notificationEnabled:") +
                    (GameSwitch() ? "True" : "False") + ", SysNotificationSwitch:" +
                    (PermissionFlag() ? "True" : "False"));
  if (checkLevel && Level() < ConfigValue(&VTableGameConfigEntry::NotificationRequestLevel)) {
    engine::Log::Info("[VNotificationLogic]OnFunctionReqeustAuthorization fail , NotificationRequestLevel");
    return false;
  }
  if (calculateCd) {
    const int64_t now = KivSDK::TimeUtils::LocalTimestamp();
    // With a wait of 3600 and the last request at 10000, 13599 is refused and 13600 passes. A time
    // never stored reads as 0.
    if (now - Prefs().GetInt64(kRequestTimeStamp, 0) < ConfigValue(&VTableGameConfigEntry::NotificationRequestCd)) {
      engine::Log::Info("[VNotificationLogic]OnFunctionReqeustAuthorization fail , cd");
      return false;
    }
    // Stored before the request goes out, so the wait runs whatever the player answers.
    Prefs().SetInt64(kRequestTimeStamp, now);
    Prefs().Save();
  }
  VPlatformUtils::Instance().RequestNotificationAuthorization("");
  return false;
}

void VNotificationLogic::OnTryToRequestAuthorization(const NotificationEvents::TryToRequestNotificationAuthorization& e) {
  // With the permission already granted, asking for notifications can only mean the switch, so it
  // is turned on and the next line ends the work.
  if (!GameSwitch() && PermissionFlag()) SetGameSwitch(true);
  if (PermissionFlag()) return;
  // The system's request is made once from here. Later attempts lead to the guide dialog, and only
  // if the event allows it.
  if (Prefs().GetInt(kRequestCount, 0) == 0) {
    VPlatformUtils::Instance().RequestNotificationAuthorization("");
    Prefs().SetInt(kRequestCount, 1);
    return;
  }
  if (!e.PopGuideDialog) return;
  // Sent before the guide is shown, so the pop-up request is told that the guide takes the offer's
  // place. The two names repeat the dialogs' kAssetName values and must change with them.
  if (e.Event)
    GetEventComp()->Send(GameEvents::PopupOverrideFinishDialog::Create(*e.Event, "Main_Notification_Dialog",
                                                                       "Main_Notification_Guide_Dialog"));
  MainNotificationGuideDialog::Show();
}

void VNotificationLogic::OnRequestAuthorizationResult(const SDKManagerEvents::SDKManagerCB& e) {
  using SDKManagerEvents::CBType;
  const bool flag = PermissionFlag();
  if (e.cbType == CBType::KivSDK_GetNotificationSettings) {
    const int stored = Prefs().GetInt(kState, -1);
    const int seen = flag ? 1 : 0;
    // An unchanged permission leaves the switch alone, so a player who turned it off in the game
    // keeps that choice.
    if (stored == seen) return;
    Prefs().SetInt(kState, seen);
    // The first report, stored as -1 until then, is only remembered. After that a change from 1 to
    // 0 turns the switch off and one from 0 to 1 turns it on.
    if (stored != -1) SetGameSwitch(flag);
  } else if (e.cbType == CBType::KivSDK_RequestIosNotificationAuthorization) {
    // A direct answer sets the switch either way. The remembered state is not updated here, so the
    // next settings report may still find a difference and set the switch again.
    SetGameSwitch(flag);
    engine::Log::Info(std::string("[VNotificationLogic]KivSDK_RequestIosNotificationAuthorization:") +
                      (GameSwitch() ? "True" : "False"));
  }
}

void VNotificationLogic::OnIapSuccessFinish(const GameEvents::IAPSuccessFinish& e) {
  VTableIapStore::EntryPtr pack = VTableManager::Instance().GetIapStoreByID(e.packId);
  // An unknown pack is ignored. For a beginner pack both the level and the waiting time still
  // apply.
  if (pack && pack->Type == VTableUtil::IAP_TYPE_BEGINNER) OnFunctionReqeustAuthorization("", true, true);
}

void VNotificationLogic::OnPopNotification(GameEvents::PopupEventBase& request) {
  if (request.condition == PopupCondition::GAME_CLEAR_DIALOG) {
    // The cast gives null when the arguments are absent or of another kind; the request is then
    // skipped, but the event is still answered below.
    auto* clear = dynamic_cast<GameEvents::GameClearPopupArgs*>(request.args.get());
    if (clear && clear->type == GameType::NEWEST &&
        Level() == ConfigValue(&VTableGameConfigEntry::NotificationRecommendLevel) && !BothOn())
      OnFunctionReqeustAuthorization("", true, false);
    // Answered with false whether or not a request was made. Conditions other than the two handled
    // here are left untouched.
    request.setPopStatus(false);
  } else if (request.condition == PopupCondition::MAP_DIALOG) {
    // Strictly above the limit: with a limit of 10, level 10 is not enough here, though the check
    // inside the request function would let it pass.
    if (Level() > ConfigValue(&VTableGameConfigEntry::NotificationRequestLevel) && !BothOn())
      OnFunctionReqeustAuthorization("", true, false);
    request.setPopStatus(false);
  }
}

void VNotificationLogic::OnTryPopRequest(const NotificationEvents::TryPopRequestNotificationAuthorization& e) {
  if (!BothOn()) OnFunctionReqeustAuthorization("", true, true);
  // The caller gets false at once in every case, without waiting for the player's answer to the
  // system's request.
  if (e.callback) e.callback(false);
}
