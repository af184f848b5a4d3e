// Events between the interface screens and the game's flow, notification, feedback and sign-in
// services. The screens send or hear them; the services that answer live with their own subsystems,
// so until those exist some of these reach no listener.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "foundation/core/game_event.h"

namespace KivSDK {
enum class CredentialType { DEVICE = 0, FACEBOOK = 1, FRIEBASE = 2, WECHAT = 3, APPLE = 4 };
}  // namespace KivSDK

namespace GameEvents {

// The app is to exit; the screen-flow controller answers through the native layer.
struct GameQuit : VGameEventBase<GameQuit> {};
// Open the settings dialog.
struct ShowSetting : VGameEventBase<ShowSetting> {};
// Send the support e-mail.
struct DoFeedback : VGameEventBase<DoFeedback> {};
struct SwitchToMainDialog : VGameEventBase<SwitchToMainDialog> {};

struct SwitchToLevelMap : VGameEventBaseNoDefaultCreate<SwitchToLevelMap> {
  int locateLevel = -1;
  bool unlockNewSection = false;
  std::string fromPlace;
  static std::shared_ptr<SwitchToLevelMap> Create(int level, bool unlockNewSection, std::string fromPlace) {
    std::shared_ptr<SwitchToLevelMap> e = VGameEventBaseNoDefaultCreate<SwitchToLevelMap>::Create();
    e->locateLevel = level;
    e->unlockNewSection = unlockNewSection;
    e->fromPlace = std::move(fromPlace);
    return e;
  }
};

// Requests heard by the screen flow: start a level (from the place that asks), the map stops its own
// activity first, and the daily challenge opened from a dialog.
struct SwitchToPuzzleGame : VGameEventBaseNoDefaultCreate<SwitchToPuzzleGame> {
  int level = 0;
  std::string fromPlace;
  static std::shared_ptr<SwitchToPuzzleGame> Create(int level, std::string fromPlace) {
    std::shared_ptr<SwitchToPuzzleGame> e = VGameEventBaseNoDefaultCreate<SwitchToPuzzleGame>::Create();
    e->level = level;
    e->fromPlace = std::move(fromPlace);
    return e;
  }
};
struct WillSwitchToPuzzleGame : VGameEventBase<WillSwitchToPuzzleGame> {};
// After an interstitial closed at a level's clear: the purchase logic offers its no-ads pack.
struct ActiveNoADPackage : VGameEventBase<ActiveNoADPackage> {};
struct DailyChallengeEntry : VGameEventBaseNoDefaultCreate<DailyChallengeEntry> {
  std::string dialogName;
  static std::shared_ptr<DailyChallengeEntry> Create(std::string dialogName) {
    std::shared_ptr<DailyChallengeEntry> e = VGameEventBaseNoDefaultCreate<DailyChallengeEntry>::Create();
    e->dialogName = std::move(dialogName);
    return e;
  }
};

struct LoginFinished : VGameEventBaseNoDefaultCreate<LoginFinished> {
  bool loginWithLocal = false;
  KivSDK::CredentialType credentialType = KivSDK::CredentialType::DEVICE;
  static std::shared_ptr<LoginFinished> Create(bool local, KivSDK::CredentialType type) {
    std::shared_ptr<LoginFinished> e = VGameEventBaseNoDefaultCreate<LoginFinished>::Create();
    e->loginWithLocal = local;
    e->credentialType = type;
    return e;
  }
};

struct BindSocialFinished : VGameEventBaseNoDefaultCreate<BindSocialFinished> {
  bool success = false;
  KivSDK::CredentialType credentialType = KivSDK::CredentialType::DEVICE;
  static std::shared_ptr<BindSocialFinished> Create(bool success, KivSDK::CredentialType type) {
    std::shared_ptr<BindSocialFinished> e = VGameEventBaseNoDefaultCreate<BindSocialFinished>::Create();
    e->success = success;
    e->credentialType = type;
    return e;
  }
};

struct UpdateFacebookSettingUI : VGameEventBase<UpdateFacebookSettingUI> {};

// A toast: the text id and, when given, the colour of its background.
struct PromptShowText : VGameEventBaseNoDefaultCreate<PromptShowText> {
  std::string text;
  std::optional<engine::Color> color;
  static std::shared_ptr<PromptShowText> Create(std::string text, std::optional<engine::Color> color = std::nullopt) {
    std::shared_ptr<PromptShowText> e = VGameEventBaseNoDefaultCreate<PromptShowText>::Create();
    e->text = std::move(text);
    e->color = color;
    return e;
  }
};
// Heard by the toast layer and ignored.
struct PromptSwitchScene : VGameEventBase<PromptSwitchScene> {
  int type = 0;
};

}  // namespace GameEvents

namespace NotificationEvents {

// Clear and schedule the local notifications.
struct TriggerNotification : VGameEventBase<TriggerNotification> {};

struct TryToRequestNotificationAuthorization : VGameEventBaseNoDefaultCreate<TryToRequestNotificationAuthorization> {
  bool requestPopup = false;
  bool showGuide = false;
  static std::shared_ptr<TryToRequestNotificationAuthorization> Create(bool requestPopup, bool showGuide) {
    auto e = VGameEventBaseNoDefaultCreate<TryToRequestNotificationAuthorization>::Create();
    e->requestPopup = requestPopup;
    e->showGuide = showGuide;
    return e;
  }
};

struct FunctionRequestNotificationAuthorization
    : VGameEventBaseNoDefaultCreate<FunctionRequestNotificationAuthorization> {
  std::string contentTid;
  bool checkCoolDown = true;
  bool checkLevel = true;
  static std::shared_ptr<FunctionRequestNotificationAuthorization> Create(std::string contentTid, bool checkCoolDown,
                                                                          bool checkLevel) {
    auto e = VGameEventBaseNoDefaultCreate<FunctionRequestNotificationAuthorization>::Create();
    e->contentTid = std::move(contentTid);
    e->checkCoolDown = checkCoolDown;
    e->checkLevel = checkLevel;
    return e;
  }
};

}  // namespace NotificationEvents
