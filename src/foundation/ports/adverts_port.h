// IAdverts: rewarded videos and interstitials as the screens ask for them. A rewarded video itself is
// asked for on the bus (GameEvents::ShowRv) and answered there. The default is a game without an advert
// layer: no video can be offered, no watch is left and no interstitial shows.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace KivSDK {
class VBaseComponent;
}

enum class AdSlot { APP_REACTIVE = 0, LOGIN = 1, LEVEL = 2 };
// Why the app is about to leave the foreground; no interstitial greets a return for a reason.
enum class LeaveAppReason { RATING = 0, SOCIAL_BIND = 1, AD = 2, CONTACT_US = 3, NONE = 5 };

class IAdverts {
 public:
  virtual ~IAdverts() = default;

  // The advert bridge's start, run once before the first scene.
  virtual void Init(bool isProduction) { engine::Log::Info("[Adverts] advert bridge: none"); }
  // The attribution service's device id, once known.
  virtual void SetAdjustId(std::string_view adjustId) {}
  // The advert layer's status as it tells it, for the debug panel.
  virtual std::string AdInfo() { return "no advert layer"; }
  virtual void SetLeaveAppReason(LeaveAppReason reason) {}

  // Rewarded videos by key ("video_coin", "ratio", ...)
  // The key is unlocked by level and the advert layer has a video for its slot.
  virtual bool RvEnabled(std::string_view key) { return false; }
  // The key is unlocked at the player's level (its "video" row).
  virtual bool IsOpen(std::string_view key) { return false; }
  // Seconds of cool-down left; `remaining` gets the watches left today.
  virtual double GetVideoInfo(std::string_view key, int& remaining) {
    remaining = 0;
    return 0;
  }

  // Binds a countdown button (a TimerButton) to the key: shown while the key is open and watches are
  // left, counting its cool-down; refreshed on each VideoRefresh of the key heard on `eventTarget`.
  // A missing click action opens the coin video dialog. Without a layer the button stays hidden.
  virtual void RefreshVideoButton(std::string_view videoKey, engine::Component* button,
                                  KivSDK::VBaseComponent* eventTarget, std::string_view from,
                                  std::function<void()> disabledClick, std::function<void()> enableClick,
                                  std::function<void()> onRefresh) {
    if (button) button->gameObject().SetActive(false);
  }

  // Interstitials: `onFinish` is told whether one showed; without a layer, at once with false.
  virtual void ShowInterstitial(AdSlot slot, std::function<void(bool shown)> onFinish) {
    if (onFinish) onFinish(false);
  }
};
