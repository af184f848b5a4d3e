// IAdverts: rewarded videos and interstitials as the screens ask for them. A rewarded video itself is
// asked for on the bus (GameEvents::ShowRv) and answered there. The default is a game without an advert
// layer: no video can be offered, no watch is left and no interstitial shows.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/log.h"

enum class AdSlot { APP_REACTIVE = 0, LOGIN = 1, LEVEL = 2 };
// Why the app goes to the background, so that the return shows no interstitial.
enum class LeaveAppReason { RATING = 0, SOCIAL_BIND = 1, AD = 2, CONTACT_US = 3, NONE = 5 };

class IAdverts {
 public:
  virtual ~IAdverts() = default;
  virtual void SetLeaveAppReason(LeaveAppReason reason) {}

  // The advert bridge's start, run once before the first scene.
  virtual void Init(bool isProduction) { engine::Log::Info("[Adverts] advert bridge: none"); }

  // Rewarded videos by key ("video_coin", "ratio", ...)
  // The key is unlocked by level and the advert layer has a video for its slot.
  virtual bool RvEnabled(std::string_view key) { return false; }
  // Seconds of cool-down left; `remaining` gets the watches left today.
  virtual double GetVideoInfo(std::string_view key, int& remaining) {
    remaining = 0;
    return 0;
  }

  // Interstitials: `onFinish` is told whether one showed; without a layer, at once with false.
  virtual void ShowInterstitial(AdSlot slot, std::function<void(bool shown)> onFinish) {
    if (onFinish) onFinish(false);
  }
};
