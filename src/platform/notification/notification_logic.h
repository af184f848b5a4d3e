// VNotificationLogic: the local notifications (the batch handed to the native layer at every pause and
// at quit, cleared at every resume) and the rules for asking the system's permission for them: the first
// direct request once per install, the guarded requests under their level and cool-down tests, the guide
// dialog that leads to the system settings, and the permission reports that keep the game switch in step.
// It answers the pop-up scheduler for "Main_Notification_Dialog" always with false. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/logic_base.h"
#include "foundation/core/singleton.h"
#include "platform/notification/notification_batch.h"

class UserData;
namespace GameEvents {
class PopupEventBase;
struct IAPSuccessFinish;
}
namespace NotificationEvents {
struct TryToRequestNotificationAuthorization;
struct TryPopRequestNotificationAuthorization;
}
namespace SDKManagerEvents {
struct SDKManagerCB;
}

class VNotificationLogic final : public Singleton<VNotificationLogic, VLogicBase> {
 public:
  static constexpr std::string_view DEFAULT_ANDROID_TID = notification::kDefaultAndroidTid;
  static constexpr int ANDROID_VERSION_TO_SUPPORT_CUSTOM_TITLE = notification::kAndroidVersionToSupportCustomTitle;
  static constexpr int ANDROID_VERSION_TO_SUPPORT_EMOJ = notification::kAndroidVersionToSupportEmoji;
  static constexpr std::string_view kReceiver = "com.kivsdk.core.MyAlarmReceiver";
  // Preferences
  static constexpr std::string_view kRequestCount = "NOTIFICATION_REQUEST_COUNT";
  static constexpr std::string_view kRequestTimeStamp = "NOTIFICATION_REQUEST_TIME_STAMP";  // 64-bit
  static constexpr std::string_view kState = "NOTIFICATION_STATE";
  static constexpr std::string_view kFirstEnterTime = "NEW_LEVEL_FIRST_ENTER_TIME";       // 64-bit
  // Set by the debug panel; nothing reads it.
  static inline bool DebugNotification = false;

  // What the logic reads of the rest of the game, set at start-up.
  UserData* record = nullptr;
  std::function<std::optional<std::string>()> hintWord;

  // Notifications
  void ClearNotifications();
  void ScheduleNotifications();
  // The batch as it would go out now, renumbered (empty when the player switched notifications off).
  std::vector<VNotification::sNotification> MakeBatch();

  // Permission
  void OnTryToRequestAuthorization(const NotificationEvents::TryToRequestNotificationAuthorization& e);
  // The result is always false and the content is not used.
  bool OnFunctionReqeustAuthorization(const std::string& content, bool calculateCd, bool checkLevel);
  void OnRequestAuthorizationResult(const SDKManagerEvents::SDKManagerCB& e);
  void OnPopNotification(GameEvents::PopupEventBase& request);
  void OnIapSuccessFinish(const GameEvents::IAPSuccessFinish& e);
  void OnTryPopRequest(const NotificationEvents::TryPopRequestNotificationAuthorization& e);

  void OnCreated() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void registerEvents() override;

 private:
  int Level() const;
  bool BothOn() const;
};
