// Events between the interface screens and the game's flow, notification, feedback and sign-in
// services. The screens send or hear them; the services that answer live with their own subsystems,
// so until those exist some of these reach no listener.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "foundation/core/game_event.h"

class ChapterInfo;
class GamePlayData;
// Defined with the pop-up protocol (ui/registry/popup_events.h).
enum class PopupCondition;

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
  // A map-return request as a plain value, kept by the flow to drop an equal one.
  struct MapArgs {
    bool unlockNewSection = false;
    int locateLevel = -1;  // -1: locate no level
    std::optional<std::string> fromPlace;
    // Equal from-places (two absent ones are equal), located levels and flags.
    bool Equals(const MapArgs& other) const {
      return fromPlace == other.fromPlace && locateLevel == other.locateLevel &&
             unlockNewSection == other.unlockNewSection;
    }
    void Clear() { *this = MapArgs{}; }
  };

  MapArgs Args;
  int locateLevel() const { return Args.locateLevel; }
  bool unlockNewSection() const { return Args.unlockNewSection; }
  std::string fromPlace() const { return Args.fromPlace.value_or(std::string()); }
  MapArgs Save() const { return Args; }

  static std::shared_ptr<SwitchToLevelMap> Create(int level, bool unlockNewSection, std::optional<std::string> fp) {
    std::shared_ptr<SwitchToLevelMap> e = VGameEventBaseNoDefaultCreate<SwitchToLevelMap>::Create();
    e->Args = MapArgs{unlockNewSection, level, std::move(fp)};
    return e;
  }
};

// Start a normal, replay or master level; also heard by the dictionary logic.
struct SwitchToPuzzleGame : VGameEventBaseNoDefaultCreate<SwitchToPuzzleGame> {
  int levelId = 0;
  std::string fromPlace;
  static std::shared_ptr<SwitchToPuzzleGame> Create(int lv, std::string fromPlace) {
    std::shared_ptr<SwitchToPuzzleGame> e = VGameEventBaseNoDefaultCreate<SwitchToPuzzleGame>::Create();
    e->levelId = lv;
    e->fromPlace = std::move(fromPlace);
    return e;
  }
};
// The pre-level dialog's Play, before it closes; the map dialog marks itself as leaving.
struct WillSwitchToPuzzleGame : VGameEventBase<WillSwitchToPuzzleGame> {};
// Neither sent nor heard.
struct WorldMapChangeToPuzzleGame : VGameEventBase<WorldMapChangeToPuzzleGame> {};
// The title again after the record was replaced (remote data applied).
struct BackToMainDialog : VGameEventBase<BackToMainDialog> {};
// Work for the next return to the map; the action calls its completion callback when done.
struct PushActionAfterMapLoaded : VGameEventBaseNoDefaultCreate<PushActionAfterMapLoaded> {
  std::function<void(std::function<void()>)> action;
  static std::shared_ptr<PushActionAfterMapLoaded> Create(std::function<void(std::function<void()>)> action) {
    std::shared_ptr<PushActionAfterMapLoaded> e = VGameEventBaseNoDefaultCreate<PushActionAfterMapLoaded>::Create();
    e->action = std::move(action);
    return e;
  }
};
// Load a chapter's map; `onProgress` takes 0..1.
struct LoadLevelMap : VGameEventBaseNoDefaultCreate<LoadLevelMap> {
  ChapterInfo* chapter = nullptr;
  std::function<void()> onFinished;
  std::function<void(float)> onProgress;
  static std::shared_ptr<LoadLevelMap> Create(ChapterInfo* chapter, std::function<void()> onFinished,
                                              std::function<void(float)> onProgress) {
    std::shared_ptr<LoadLevelMap> e = VGameEventBaseNoDefaultCreate<LoadLevelMap>::Create();
    e->chapter = chapter;
    e->onFinished = std::move(onFinished);
    e->onProgress = std::move(onProgress);
    return e;
  }
};

// The daily button of a dialog: the flow picks the day or opens the calendar.
struct DailyChallengeEntry : VGameEventBaseNoDefaultCreate<DailyChallengeEntry> {
  std::string FromDialogAsset;
  static std::shared_ptr<DailyChallengeEntry> Create(std::string fromDialogAsset) {
    std::shared_ptr<DailyChallengeEntry> e = VGameEventBaseNoDefaultCreate<DailyChallengeEntry>::Create();
    e->FromDialogAsset = std::move(fromDialogAsset);
    return e;
  }
};
// Play the daily level of a local date (its midnight).
struct SwtichToDailyChallenge : VGameEventBaseNoDefaultCreate<SwtichToDailyChallenge> {
  std::chrono::local_seconds date{};
  static std::shared_ptr<SwtichToDailyChallenge> Create(std::chrono::local_seconds date) {
    std::shared_ptr<SwtichToDailyChallenge> e = VGameEventBaseNoDefaultCreate<SwtichToDailyChallenge>::Create();
    e->date = date;
    return e;
  }
};
// Open the daily calendar, with the play just left or played (none from an entry).
struct ShowDailyChallengeDialog : VGameEventBaseNoDefaultCreate<ShowDailyChallengeDialog> {
  GamePlayData* data = nullptr;
  bool Interrupt = false;
  std::string fromPlace;
  static std::shared_ptr<ShowDailyChallengeDialog> Create(GamePlayData* data, bool interrupt, std::string fromPlace) {
    std::shared_ptr<ShowDailyChallengeDialog> e = VGameEventBaseNoDefaultCreate<ShowDailyChallengeDialog>::Create();
    e->data = data;
    e->Interrupt = interrupt;
    e->fromPlace = std::move(fromPlace);
    return e;
  }
};

// Open the shop: what asks for it, and a detail of that ask (an item kind's name, a slot, or empty).
enum class OpenShopCategory { ITEM = 0, SHOP_BTN = 1, FAST_SHOP = 2, DAILY = 3 };
struct ShowShop : VGameEventBaseNoDefaultCreate<ShowShop> {
  OpenShopCategory category = OpenShopCategory::ITEM;
  std::string detail;
  static std::shared_ptr<ShowShop> Create(OpenShopCategory category, std::string detail) {
    std::shared_ptr<ShowShop> e = VGameEventBaseNoDefaultCreate<ShowShop>::Create();
    e->category = category;
    e->detail = std::move(detail);
    return e;
  }
};

// The extra words found in a play, and the dictionary for some words.
struct OpenExtraDialog : VGameEventBaseNoDefaultCreate<OpenExtraDialog> {
  GamePlayData* data = nullptr;
  bool hideReward = false;
  static std::shared_ptr<OpenExtraDialog> Create(GamePlayData* data, bool hideReward) {
    std::shared_ptr<OpenExtraDialog> e = VGameEventBaseNoDefaultCreate<OpenExtraDialog>::Create();
    e->data = data;
    e->hideReward = hideReward;
    return e;
  }
};
struct OpenDictDialog : VGameEventBaseNoDefaultCreate<OpenDictDialog> {
  std::vector<std::string> words;
  bool isFromDictBtn = false;
  static std::shared_ptr<OpenDictDialog> Create(std::vector<std::string> words, bool isFromDictBtn) {
    std::shared_ptr<OpenDictDialog> e = VGameEventBaseNoDefaultCreate<OpenDictDialog>::Create();
    e->words = std::move(words);
    e->isFromDictBtn = isFromDictBtn;
    return e;
  }
};

// The record was replaced by another one (the cloud's, after a sign-in).
struct OnApplyOtherUserData : VGameEventBase<OnApplyOtherUserData> {};

// After an interstitial closed at a level's clear: the purchase logic offers its no-ads pack.
struct ActiveNoADPackage : VGameEventBase<ActiveNoADPackage> {};
// A pack was granted (the advert rules then turn interstitials off for a no-ads pack).
struct IAPSuccess : VGameEventBase<IAPSuccess> {};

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

// A social provider signed in; the login logic signs in to the account server with it or binds it. The
// token is not read from here (the login asks the provider again), and it is cleared once delivered.
struct SocialOnLoggedIn : VGameEventBaseNoDefaultCreate<SocialOnLoggedIn> {
  KivSDK::CredentialType type = KivSDK::CredentialType::DEVICE;
  std::string token;
  static std::shared_ptr<SocialOnLoggedIn> Create(KivSDK::CredentialType type, std::string token) {
    std::shared_ptr<SocialOnLoggedIn> e = VGameEventBaseNoDefaultCreate<SocialOnLoggedIn>::Create();
    e->type = type;
    e->token = std::move(token);
    return e;
  }
};
// The social logic fetches the signed-in user's profile and friends.
struct FetchSocialInfos : VGameEventBase<FetchSocialInfos> {};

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
// The player collected a granted pack (its iap_store id).
struct IAPSuccessFinish : VGameEventBaseNoDefaultCreate<IAPSuccessFinish> {
  int packId = 0;
  static std::shared_ptr<IAPSuccessFinish> Create(int packId) {
    std::shared_ptr<IAPSuccessFinish> e = VGameEventBaseNoDefaultCreate<IAPSuccessFinish>::Create();
    e->packId = packId;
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

// From the title (no pop-up request, no guide) and the notification dialog's Sure (its request, the guide).
// `Event` keeps the condition of the pop-up request being answered, never the pooled request itself.
struct TryToRequestNotificationAuthorization : VGameEventBaseNoDefaultCreate<TryToRequestNotificationAuthorization> {
  std::optional<PopupCondition> Event;
  bool PopGuideDialog = false;
  static std::shared_ptr<TryToRequestNotificationAuthorization> Create(std::optional<PopupCondition> event,
                                                                       bool popGuideDialog) {
    auto e = VGameEventBaseNoDefaultCreate<TryToRequestNotificationAuthorization>::Create();
    e->Event = event;
    e->PopGuideDialog = popGuideDialog;
    return e;
  }
};

// A feature's request for the permission; the notification logic applies its own level and cool-down rules.
struct FunctionRequestNotificationAuthorization
    : VGameEventBaseNoDefaultCreate<FunctionRequestNotificationAuthorization> {
  std::string Content;
  bool CalculateCD = true;
  bool ckeckLevel = true;
  static std::shared_ptr<FunctionRequestNotificationAuthorization> Create(std::string content, bool calculateCd,
                                                                          bool checkLevel) {
    auto e = VGameEventBaseNoDefaultCreate<FunctionRequestNotificationAuthorization>::Create();
    e->Content = std::move(content);
    e->CalculateCD = calculateCd;
    e->ckeckLevel = checkLevel;
    return e;
  }
};

// Whether to offer the permission now; `callback` (may be empty) hears the answer once it is settled.
struct TryPopRequestNotificationAuthorization
    : VGameEventBaseNoDefaultCreate<TryPopRequestNotificationAuthorization> {
  std::function<void(bool)> callback;
  static std::shared_ptr<TryPopRequestNotificationAuthorization> Create(std::function<void(bool)> callback) {
    auto e = VGameEventBaseNoDefaultCreate<TryPopRequestNotificationAuthorization>::Create();
    e->callback = std::move(callback);
    return e;
  }
};

}  // namespace NotificationEvents

namespace VSocial {
// Log the provider of this credential type out.
struct SocialLogout : VGameEventBaseNoDefaultCreate<SocialLogout> {
  KivSDK::CredentialType type = KivSDK::CredentialType::DEVICE;
  static std::shared_ptr<SocialLogout> Create(KivSDK::CredentialType type) {
    std::shared_ptr<SocialLogout> e = VGameEventBaseNoDefaultCreate<SocialLogout>::Create();
    e->type = type;
    return e;
  }
};
}  // namespace VSocial
