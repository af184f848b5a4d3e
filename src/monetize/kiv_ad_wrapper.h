// KivAd::KivAdWrapper: the one place where the game talks to the advert layer. Static calls go to the
// current run's layer unchanged; the three listener proxies the layer calls back on its own threads
// only log and post to the main thread, where the matching static event is raised. The bridge holds no
// advert rules and never looks inside the texts it passes. Without a layer ("adverts" "none") calls
// answer nothing: no video, no switch, an empty status.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/advert_layer.h"

namespace KivAd {

class KivAdWrapper final {
 public:
  static constexpr const char* ADTYPE_INTER = device::kAdTypeInterstitial;
  static constexpr const char* ADTYPE_RV = device::kAdTypeRewardedVideo;
  static constexpr const char* ADTYPE_BANNER = device::kAdTypeBanner;

  // Event records: a new one per callback; a null text stays null.
  struct AdOpenedWithCustomParamsEventArgs {
    device::AdText Slot, CustomParams;
  };
  struct AdClosedWithCustomParamsEventArgs {
    device::AdText Slot, CustomParams;
    bool IsRewarded = false;
  };
  struct AdHeightChangedEventArgs {
    int64_t Height = 0;
  };

  // A multicast event: any thread may subscribe or unsubscribe (the handler list is replaced whole by a
  // compare-and-swap), and it is raised on the main thread.
  template <class Args>
  class Event {
   public:
    using Handler = std::function<void(const void* sender, const Args& args)>;
    int Subscribe(Handler handler);
    void Unsubscribe(int id);
    bool HasSubscribers() const { return !list_.load()->empty(); }
    void Raise(const void* sender, const Args& args) const;

   private:
    using List = std::vector<std::pair<int, Handler>>;
    std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
    std::atomic<int> nextId_{1};
  };

  // The listener proxies handed to the layer by Init.
  class InterAdListener;
  class RewardVideoAdListener;
  class BannerAdListener;

  // The layer of this run: chosen by Init from the setting "adverts" unless one was given here first
  // (tests); null for none.
  static void UseLayer(std::shared_ptr<device::AdvertLayer> layer);
  static device::AdvertLayer* Layer();
  static bool IsInited();

  // Calls into the layer
  static void Init(bool isProduction);
  static void SetUserId(const std::string& userId);
  static void SetAdjustId(const std::string& adjustId);
  static void ShowInterstitial(const std::string& slot, const device::AdText& customParams);
  static void ShowRewardedVideo(const std::string& slot, const device::AdText& customParams);
  static bool HasRewardedVideo(const std::string& slot);
  static bool HasInterstitial(const std::string& slot);
  static void SetRewardedVideoEnabled(const std::string& slot, bool enabled);
  static bool IsRewardedVideoEnabled(const std::string& slot);
  static void SetInterstitialEnabled(const std::string& slot, bool enabled);
  static bool IsInterstitialEnabled(const std::string& slot);
  static void SetAdTypeEnabled(const std::string& adType, bool enabled);
  static bool IsAdTypeEnabled(const std::string& adType);
  static float GetBannerHeightInPixels();
  static void HideBanner();
  static void ShowBanner();
  static std::string GetAdInfo();
  static void ShowDebugView();
  // Raises OnBannerAdHeightChanged on the calling thread, with no sender.
  static void TriggerBannerAdHeightChanged(int64_t height);

  // Events
  static Event<AdOpenedWithCustomParamsEventArgs>& OnInterAdOpenedWithCustomParams();
  static Event<AdOpenedWithCustomParamsEventArgs>& OnInterAdOpenFailedWithCustomParams();
  static Event<AdClosedWithCustomParamsEventArgs>& OnInterAdClosedWithCustomParams();
  static Event<AdOpenedWithCustomParamsEventArgs>& OnRewardedVideoAdOpenedWithCustomParams();
  static Event<AdOpenedWithCustomParamsEventArgs>& OnRewardedVideoAdOpenFailedWithCustomParams();
  static Event<AdClosedWithCustomParamsEventArgs>& OnRewardedVideoAdClosedWithCustomParams();
  static Event<AdHeightChangedEventArgs>& OnBannerAdHeightChanged();
};

template <class Args>
int KivAdWrapper::Event<Args>::Subscribe(Handler handler) {
  const int id = nextId_.fetch_add(1);
  std::shared_ptr<const List> old = list_.load();
  std::shared_ptr<const List> next;
  do {
    auto copy = std::make_shared<List>(*old);
    copy->emplace_back(id, handler);
    next = std::move(copy);
  } while (!list_.compare_exchange_weak(old, next));
  return id;
}

template <class Args>
void KivAdWrapper::Event<Args>::Unsubscribe(int id) {
  std::shared_ptr<const List> old = list_.load();
  std::shared_ptr<const List> next;
  do {
    auto copy = std::make_shared<List>();
    for (const auto& entry : *old)
      if (entry.first != id) copy->push_back(entry);
    next = std::move(copy);
  } while (!list_.compare_exchange_weak(old, next));
}

template <class Args>
void KivAdWrapper::Event<Args>::Raise(const void* sender, const Args& args) const {
  std::shared_ptr<const List> handlers = list_.load();
  for (const auto& entry : *handlers) entry.second(sender, args);
}

}  // namespace KivAd
