// The phone's advert layer ("com.kiv.wrapper.AppWrapper") as the advert bridge reaches it: one
// interface with the native statics' names and the two listener kinds the layer calls back. A show is
// answered later, never inside the call, through the listener of its kind: "onAdOpened" then
// "onAdClosed", or "onAdOpenFailed"; each answer carries the very slot and parameter texts of its show.
// Listener methods may be called on any thread: their owner copies the arguments and posts the work.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace device {

// A text of the native layer; a null text stays null (none) on its way back.
using AdText = std::optional<std::string>;

// "com.kiv.ad.AdListener"
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onAdOpened(AdText slot, AdText customParams) = 0;
  virtual void onAdOpenFailed(AdText slot, AdText customParams) = 0;
  virtual void onAdClosed(AdText slot, AdText customParams, bool isRewarded) = 0;
};

// "com.kiv.ad.AdBannerListener"
class AdBannerListener {
 public:
  virtual ~AdBannerListener() = default;
  virtual void onAdHeightChanged(int32_t height) = 0;
};

// Ad-type names of the type switches.
inline constexpr const char* kAdTypeInterstitial = "interstitial";
inline constexpr const char* kAdTypeRewardedVideo = "rewardedVideo";
inline constexpr const char* kAdTypeBanner = "banner";

class AdvertLayer {
 public:
  virtual ~AdvertLayer() = default;

  // Lifecycle: the layer keeps the listeners for the run.
  virtual void init(bool isProduction, std::shared_ptr<AdListener> interListener,
                    std::shared_ptr<AdListener> rewardedListener, std::shared_ptr<AdBannerListener> bannerListener) = 0;
  // Stops answering: answers still due are dropped. Called before the listeners' owner goes.
  virtual void shutdown() = 0;
  virtual void setUserId(const AdText& userId) = 0;
  virtual void setAdjustId(const AdText& adjustId) = 0;

  // Shows
  virtual void showInterstitial(const AdText& slot, const AdText& customParams) = 0;
  virtual void showRewardedVideo(const AdText& slot, const AdText& customParams) = 0;
  virtual bool hasRewardedVideo(const AdText& slot) = 0;
  virtual bool hasInterstitial(const AdText& slot) = 0;

  // Switches: a query answers the switch last set, or the layer's default.
  virtual void setRewardedVideoEnabled(const AdText& slot, bool enabled) = 0;
  virtual bool isRewardedVideoEnabled(const AdText& slot) = 0;
  virtual void setInterstitialEnabled(const AdText& slot, bool enabled) = 0;
  virtual bool isInterstitialEnabled(const AdText& slot) = 0;
  virtual void setAdTypeEnabled(const AdText& adType, bool enabled) = 0;
  virtual bool isAdTypeEnabled(const AdText& adType) = 0;

  // Banner and status
  virtual float getBannerHeightInPixels() = 0;
  virtual void hideBanner() = 0;
  virtual void showBanner() = 0;
  virtual std::string getAdInfo() = 0;
  virtual void showDebugView() = 0;
};

}  // namespace device
