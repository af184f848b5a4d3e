/*
 * Forwards the game's advert calls to the current run's layer and brings the layer's callbacks
 * back as main-thread events. The state of a run is one Bridge on its game context: the events,
 * the layer and two flags. Each outgoing call fetches the layer through LayerOrNone, which chooses
 * it on first use. In the other direction a listener logs, packs its values into an event record
 * and posts it, and handlers run when the main thread takes the task. Init attaches the listeners,
 * so UseLayer belongs before it, and handlers should be subscribed before the first request.
 */
#include "monetize/kiv_ad_wrapper.h"

#include "device/test_advert_layer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "foundation/context/game_context.h"
#include "foundation/core/main_thread_runner.h"
#include "monetize/advert_setting.h"

namespace KivAd {

namespace {

using Opened = KivAdWrapper::AdOpenedWithCustomParamsEventArgs;
using Closed = KivAdWrapper::AdClosedWithCustomParamsEventArgs;
using Height = KivAdWrapper::AdHeightChangedEventArgs;

// Owned by the Bridge and held only weakly by listeners and waiting tasks, so neither keeps a
// finished run's events alive.
struct Events {
  KivAdWrapper::Event<Opened> interOpened, interOpenFailed, rvOpened, rvOpenFailed;
  KivAdWrapper::Event<Closed> interClosed, rvClosed;
  KivAdWrapper::Event<Height> bannerHeight;
};

// Serves the log lines only: a null text prints as empty there, while the event record keeps it
// null.
std::string Text(const device::AdText& text) { return text ? *text : std::string(); }

// Posts one callback's copied values to the main thread; a run that has ended hears nothing.
template <class Args>
void Post(std::weak_ptr<Events> events, KivAdWrapper::Event<Args> Events::*event, const void* sender, Args args) {
  // The weak pointer is locked inside the task, not when it is queued, so a run that ends while
  // the task waits simply drops it. Once locked, the events stay alive until the handlers have
  // returned. The arguments travel by value because the callback's own are gone by then.
  VMainThreadRunner::CallInMainThread([events = std::move(events), event, sender, args = std::move(args)] {
    std::shared_ptr<Events> live = events.lock();
    if (live && (live.get()->*event).HasSubscribers()) (live.get()->*event).Raise(sender, args);
  });
}

}  // namespace

// After Init the layer shares ownership of this listener and may keep it longer than the Bridge
// lives, which is why the events are not owned here.
class KivAdWrapper::InterAdListener final : public device::AdListener {
 public:
  explicit InterAdListener(std::weak_ptr<Events> events) : events_(std::move(events)) {}
  void onAdOpened(device::AdText slot, device::AdText params) override {
    // Logging comes first because the next line moves the texts away.
    engine::Log::Info("InterAd onAdOpened at: " + Text(slot) + ":" + Text(params));
    Post(events_, &Events::interOpened, this, Opened{std::move(slot), std::move(params)});
  }
  void onAdOpenFailed(device::AdText slot, device::AdText params) override {
    engine::Log::Info("InterAd onAdOpenFailed at: " + Text(slot) + ":" + Text(params));
    Post(events_, &Events::interOpenFailed, this, Opened{std::move(slot), std::move(params)});
  }
  void onAdClosed(device::AdText slot, device::AdText params, bool isRewarded) override {
    engine::Log::Info("InterAd onAdClosed at: " + Text(slot) + ":" + (isRewarded ? "True" : "False") + ":" +
                      Text(params));
    Post(events_, &Events::interClosed, this, Closed{std::move(slot), std::move(params), isRewarded});
  }

 private:
  std::weak_ptr<Events> events_;
};

// Follows the same path as InterAdListener into the rewarded-video events. A close without a
// reward is posted too; handlers must look at IsRewarded.
class KivAdWrapper::RewardVideoAdListener final : public device::AdListener {
 public:
  explicit RewardVideoAdListener(std::weak_ptr<Events> events) : events_(std::move(events)) {}
  void onAdOpened(device::AdText slot, device::AdText params) override {
    engine::Log::Info("RewardVideo onAdOpened at: " + Text(slot) + ":" + Text(params));
    Post(events_, &Events::rvOpened, this, Opened{std::move(slot), std::move(params)});
  }
  void onAdOpenFailed(device::AdText slot, device::AdText params) override {
    engine::Log::Info("RewardVideo onAdOpenFailed at: " + Text(slot) + ":" + Text(params));
    Post(events_, &Events::rvOpenFailed, this, Opened{std::move(slot), std::move(params)});
  }
  void onAdClosed(device::AdText slot, device::AdText params, bool isRewarded) override {
    engine::Log::Info("RewardVideo onAdClosed at: " + Text(slot) + ":" + (isRewarded ? "True" : "False") + ":" +
                      Text(params));
    Post(events_, &Events::rvClosed, this, Closed{std::move(slot), std::move(params), isRewarded});
  }

 private:
  std::weak_ptr<Events> events_;
};

class KivAdWrapper::BannerAdListener final : public device::AdBannerListener {
 public:
  explicit BannerAdListener(std::weak_ptr<Events> events) : events_(std::move(events)) {}
  void onAdHeightChanged(int32_t height) override {
    engine::Log::Info("Banner Ad onAdHeightChanged: " + std::to_string(height));
    Post(events_, &Events::bannerHeight, this, Height{static_cast<int64_t>(height)});
  }

 private:
  std::weak_ptr<Events> events_;
};

namespace {

// The bridge of one run, on its game context. The layer stops answering before the events go.
struct Bridge {
  std::shared_ptr<Events> events = std::make_shared<Events>();
  // Declared after the events, so it is released before them: members are destroyed in reverse
  // order.
  std::shared_ptr<device::AdvertLayer> layer;
  // Null is a valid choice of layer, so the pointer cannot tell "none" from "not chosen yet".
  // Without this flag a run with no adverts would read the setting and log again on every call.
  bool layerChosen = false;
  bool inited = false;
  ~Bridge() {
    // Dropping the pointer alone might not stop the layer, since whoever passed it to UseLayer can
    // still own it.
    if (layer) layer->shutdown();
  }
};

Bridge& Current() { return KivSDK::GameContext::Current().Get<Bridge>(); }

device::AdvertLayer* LayerOrNone() {
  Bridge& b = Current();
  if (!b.layerChosen) {
    b.layerChosen = true;
    b.layer = monetize::MakeAdvertLayer(monetize::ReadAdvertSetting());
  }
  return b.layer.get();
}

}  // namespace

void KivAdWrapper::UseLayer(std::shared_ptr<device::AdvertLayer> layer) {
  Bridge& b = Current();
  // Passing the layer already in use must not shut it down.
  if (b.layer && b.layer != layer) b.layer->shutdown();
  b.layer = std::move(layer);
  // Set for a null layer too, which fixes "none" for the run without reading the setting.
  b.layerChosen = true;
}

device::AdvertLayer* KivAdWrapper::Layer() { return LayerOrNone(); }

bool KivAdWrapper::IsInited() { return Current().inited; }

void KivAdWrapper::Init(bool isProduction) {
  engine::Log::Info(std::string("[KivAdWrapper] Init isProduction: ") + (isProduction ? "True" : "False"));
  Bridge& b = Current();
  device::AdvertLayer* layer = LayerOrNone();
  // Set before the null check, so IsInited tells that Init has run, not that a layer exists.
  b.inited = true;
  if (!layer) return;
  layer->init(isProduction, std::make_shared<InterAdListener>(b.events), std::make_shared<RewardVideoAdListener>(b.events),
              std::make_shared<BannerAdListener>(b.events));
}

void KivAdWrapper::SetUserId(const std::string& userId) {
  engine::Log::Info("[KivAdWrapper] SetUserId: " + userId);
  if (device::AdvertLayer* layer = LayerOrNone()) layer->setUserId(userId);
}

void KivAdWrapper::SetAdjustId(const std::string& adjustId) {
  engine::Log::Info("SetAdjustId " + adjustId);
  if (device::AdvertLayer* layer = LayerOrNone()) layer->setAdjustId(adjustId);
}

// Without a layer no callback follows, so a caller that waits for an answer should ask
// HasInterstitial first, which is then false.
void KivAdWrapper::ShowInterstitial(const std::string& slot, const device::AdText& customParams) {
  if (device::AdvertLayer* layer = LayerOrNone()) layer->showInterstitial(slot, customParams);
}

void KivAdWrapper::ShowRewardedVideo(const std::string& slot, const device::AdText& customParams) {
  if (device::AdvertLayer* layer = LayerOrNone()) layer->showRewardedVideo(slot, customParams);
}

bool KivAdWrapper::HasRewardedVideo(const std::string& slot) {
  device::AdvertLayer* layer = LayerOrNone();
  // False means either no layer or no video ready; the caller cannot tell which.
  return layer && layer->hasRewardedVideo(slot);
}

bool KivAdWrapper::HasInterstitial(const std::string& slot) {
  device::AdvertLayer* layer = LayerOrNone();
  return layer && layer->hasInterstitial(slot);
}

void KivAdWrapper::SetRewardedVideoEnabled(const std::string& slot, bool enabled) {
  if (device::AdvertLayer* layer = LayerOrNone()) layer->setRewardedVideoEnabled(slot, enabled);
}

bool KivAdWrapper::IsRewardedVideoEnabled(const std::string& slot) {
  device::AdvertLayer* layer = LayerOrNone();
  return layer && layer->isRewardedVideoEnabled(slot);
}

void KivAdWrapper::SetInterstitialEnabled(const std::string& slot, bool enabled) {
  if (device::AdvertLayer* layer = LayerOrNone()) layer->setInterstitialEnabled(slot, enabled);
}

bool KivAdWrapper::IsInterstitialEnabled(const std::string& slot) {
  device::AdvertLayer* layer = LayerOrNone();
  return layer && layer->isInterstitialEnabled(slot);
}

void KivAdWrapper::SetAdTypeEnabled(const std::string& adType, bool enabled) {
  if (device::AdvertLayer* layer = LayerOrNone()) layer->setAdTypeEnabled(adType, enabled);
}

bool KivAdWrapper::IsAdTypeEnabled(const std::string& adType) {
  device::AdvertLayer* layer = LayerOrNone();
  return layer && layer->isAdTypeEnabled(adType);
}

float KivAdWrapper::GetBannerHeightInPixels() {
  device::AdvertLayer* layer = LayerOrNone();
  return layer ? layer->getBannerHeightInPixels() : 0;
}

void KivAdWrapper::HideBanner() {
  if (device::AdvertLayer* layer = LayerOrNone()) layer->hideBanner();
}

void KivAdWrapper::ShowBanner() {
  if (device::AdvertLayer* layer = LayerOrNone()) layer->showBanner();
}

std::string KivAdWrapper::GetAdInfo() {
  device::AdvertLayer* layer = LayerOrNone();
  return layer ? layer->getAdInfo() : std::string();
}

void KivAdWrapper::ShowDebugView() {
  if (device::AdvertLayer* layer = LayerOrNone()) layer->showDebugView();
}

void KivAdWrapper::TriggerBannerAdHeightChanged(int64_t height) {
  // Raised directly and not through Post, so the handlers have returned when this call does. It
  // needs no layer.
  Event<Height>& event = Current().events->bannerHeight;
  if (event.HasSubscribers()) event.Raise(nullptr, Height{height});
}

// These accessors return references into the current run's events: a subscription lasts for that
// run only, and the reference must not be kept beyond it.
KivAdWrapper::Event<Opened>& KivAdWrapper::OnInterAdOpenedWithCustomParams() { return Current().events->interOpened; }
KivAdWrapper::Event<Opened>& KivAdWrapper::OnInterAdOpenFailedWithCustomParams() {
  return Current().events->interOpenFailed;
}
KivAdWrapper::Event<Closed>& KivAdWrapper::OnInterAdClosedWithCustomParams() { return Current().events->interClosed; }
KivAdWrapper::Event<Opened>& KivAdWrapper::OnRewardedVideoAdOpenedWithCustomParams() {
  return Current().events->rvOpened;
}
KivAdWrapper::Event<Opened>& KivAdWrapper::OnRewardedVideoAdOpenFailedWithCustomParams() {
  return Current().events->rvOpenFailed;
}
KivAdWrapper::Event<Closed>& KivAdWrapper::OnRewardedVideoAdClosedWithCustomParams() { return Current().events->rvClosed; }
KivAdWrapper::Event<Height>& KivAdWrapper::OnBannerAdHeightChanged() { return Current().events->bannerHeight; }

}  // namespace KivAd
