/*
 * Decides whether an advert may show and carries each request to its answer. Requests come from
 * game events or from returning to the app, pass checks such as level, cooldown, network and a
 * loaded video, and go to KivAdWrapper, whose callbacks lead back to the handlers here. An
 * interstitial requester waits in one stored callback; a rewarded one is found again from the slot
 * text and custom parameters. registerEvents has to run first, since it makes the subscriptions
 * and sets the instance and the inited flag.
 */
#include "monetize/ad_logic.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/persist/json_text.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils.h"
#include "device/platform_utils.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/tables/table_util.h"
#include "monetize/kiv_ad_wrapper.h"
#include "monetize/video_book.h"
#include "ui/audio/audio_events.h"
#include "ui/common/message_dialog.h"
#include "ui/common/waiting_dialog.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"

namespace {

// What the rules keep for the run beside the component: the static fields of the rules.
struct AdLogicState {
  // Turned on at the end of registerEvents and not cleared by OnDestroyed, so code that needs the
  // component must check instance as well.
  bool inited = false;
  // Tells the next return to the app why it was left; an opening advert sets it to AD.
  LeaveAppReason pauseReason = LeaveAppReason::NONE;
  VAdLogic* instance = nullptr;
  std::map<std::string, std::string, std::less<>> debugLines;
};

// Needs a current game context. Code that may run without one asks TryCurrent() first, as
// Instance() and OnDestroyed do.
AdLogicState& State() { return KivSDK::GameContext::Current().Get<AdLogicState>(); }

engine::Prefs& Prefs() { return KivSDK::GameContext::Current().Prefs(); }

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

constexpr AdSlot kAdSlots[] = {AdSlot::APP_REACTIVE, AdSlot::LOGIN, AdSlot::LEVEL};

}  // namespace

VAdLogic* VAdLogic::Instance() {
  // Null without a game context, before registerEvents and after the registered component is
  // destroyed, so callers must check it.
  KivSDK::GameContext* context = KivSDK::GameContext::TryCurrent();
  return context ? State().instance : nullptr;
}

bool VAdLogic::IsInited() { return State().inited; }

LeaveAppReason VAdLogic::PauseReason() { return State().pauseReason; }

void VAdLogic::SetLeaveAppReason(LeaveAppReason reason) { State().pauseReason = reason; }

int64_t VAdLogic::Now() { return KivSDK::TimeUtils::LocalTimestamp(); }

void VAdLogic::Debug(std::string_view key, std::string value) {
  // Logged before the value is moved into the map. A later line with the same key replaces the
  // earlier one.
  engine::Log::Info("[VDEBUG] " + std::string(key) + ": " + value);
  State().debugLines[std::string(key)] = std::move(value);
}

std::string VAdLogic::DebugLine(std::string_view key) {
  auto& lines = State().debugLines;
  // The map's std::less<> lets find take the string_view directly, without building a string for
  // the key.
  auto it = lines.find(key);
  return it == lines.end() ? std::string() : it->second;
}

// Names

std::string VAdLogic::ClientSlot(AdSlot slot) {
  switch (slot) {
    case AdSlot::APP_REACTIVE: return "APP_REACTIVE";
    case AdSlot::LOGIN: return "LOGIN";
    case AdSlot::LEVEL: return "LEVEL";
  }
  return "LEVEL";
}

// The wrapper is given the lower-case form ("LEVEL" becomes "level"), while the custom parameters
// carry the upper-case one.
std::string VAdLogic::NativeSlot(AdSlot slot) { return Lower(ClientSlot(slot)); }

std::string VAdLogic::NativeSlot(RvSlot slot) { return Lower(VideoMgr::ClientSlot(slot)); }

// Until there is a record the player counts as level 1 with an empty user id.
int VAdLogic::Level() const { return record_ ? record_->Level() : 1; }

std::string VAdLogic::UserId() const { return record_ ? record_->UserId() : std::string(); }

std::string VAdLogic::CustomParams() const {
  // The result travels with the show and comes back in the wrapper's callbacks, where ClientSlotOf
  // reads "clientSlot" out of it again.
  engine::Json params = engine::Json::object();
  for (const auto& [key, value] : additionalBiInfo) params[key] = value;
  return JsonText::Print(params);
}

void VAdLogic::SetShowParams(const std::string& clientSlot) {
  auto set = [this](const std::string& key, std::string value) {
    // Replaces the value of a key already present, so repeated shows do not grow the list: the
    // five entries from registerEvents become eight at the first show and stay eight at the
    // second.
    auto it = std::find_if(additionalBiInfo.begin(), additionalBiInfo.end(), [&](const auto& kv) { return kv.first == key; });
    if (it == additionalBiInfo.end()) additionalBiInfo.emplace_back(key, std::move(value));
    else it->second = std::move(value);
  };
  set("userId", UserId());
  set("level", std::to_string(Level()));
  set("clientSlot", clientSlot);
}

// Creation

void VAdLogic::registerEvents() {
  State().instance = this;
  VGameEventComponent* events = GetEventComp();
  events->Listen<GameEvents::ShowRv>([this](GameEvents::ShowRv& e) { ShowRv(e.Slot); });
  events->Listen<GameEvents::UpdateBannerState>([](GameEvents::UpdateBannerState&) {
    // The check is called just for its debug line; the banner is hidden whichever dialog is on
    // top.
    if (VUIManager* ui = VUIManager::Instance())
      if (VGameDialogBase* top = ui->GetTop()) ShouldShowBanner(top->DialogName());
    KivAd::KivAdWrapper::HideBanner();
  });
  engine::Log::Info("Banner Ad Height is: " + std::to_string(KivAd::KivAdWrapper::GetBannerHeightInPixels()));
  events->Listen<GameEvents::AdShowInter>([this](GameEvents::AdShowInter& e) { OnAdShowInter(e.AdSlot, e.onFinish); });
  events->Listen<GameEvents::IAPSuccess>([this](GameEvents::IAPSuccess&) {
    // UpdateAdTypeEnabled only turns things on, and its banner check ignores the ad-free state.
    // The switching off for an ad-free record therefore has to come after it.
    UpdateAdTypeEnabled();
    if (record_ && record_->IsNoAd()) {
      KivAd::KivAdWrapper::HideBanner();
      KivAd::KivAdWrapper::SetAdTypeEnabled(KivAd::KivAdWrapper::ADTYPE_BANNER, false);
      KivAd::KivAdWrapper::SetAdTypeEnabled(KivAd::KivAdWrapper::ADTYPE_INTER, false);
    }
  });
  events->Listen<UserDataEvents::UserDataLoaded>([this](UserDataEvents::UserDataLoaded&) {
    engine::Log::Info("UserDataLoaded, setup userId for ad: " + UserId());
    // The id given at registration is empty if there was no record then, so it is handed over
    // again once the data is loaded.
    KivAd::KivAdWrapper::SetUserId(UserId());
    UpdateAdTypeEnabled();
  });
  events->Listen<UserDataEvents::LevelChanged>([this](UserDataEvents::LevelChanged&) { UpdateAdTypeEnabled(); });

  VPlatformUtils& utils = VPlatformUtils::Instance();
  // Assigns the whole list, dropping entries added before registration.
  additionalBiInfo = {{"version", std::to_string(ProjectConfig::VERSION_CODE)},
                      {"gameVersion", ProjectConfig::APP_VERSION},
                      {"platform", utils.GetPlatform()},
                      {"nation", utils.GetCountryCode()},
                      {"env", "production"}};
  // The cooldown is taken for the level at this moment; a later level change counts only once
  // CanShowInterstitialAd next says yes.
  runningCd = VTableUtil::GetAdCd(Level());

  using KivAd::KivAdWrapper;
  // The handlers capture this, so each subscription stores its undo for OnDestroyed. The undo
  // refers to the event by reference, which means the event must outlive the component.
  auto hold = [this](auto& event, auto handler) {
    const int id = event.Subscribe(std::move(handler));
    unsubscribe_.push_back([&event, id] { event.Unsubscribe(id); });
  };
  // A text the callback leaves out becomes an empty string, so the handlers need no check for it.
  auto text = [](const device::AdText& t) { return t.value_or(std::string()); };
  hold(KivAdWrapper::OnInterAdOpenedWithCustomParams(),
       [this, text](const void*, const KivAdWrapper::AdOpenedWithCustomParamsEventArgs& a) {
         OnInterOpened(text(a.Slot), text(a.CustomParams));
       });
  hold(KivAdWrapper::OnInterAdClosedWithCustomParams(),
       [this, text](const void*, const KivAdWrapper::AdClosedWithCustomParamsEventArgs& a) {
         OnInterClosed(text(a.Slot), text(a.CustomParams));
       });
  hold(KivAdWrapper::OnInterAdOpenFailedWithCustomParams(),
       [this, text](const void*, const KivAdWrapper::AdOpenedWithCustomParamsEventArgs& a) {
         OnInterOpenFailed(text(a.Slot));
       });
  hold(KivAdWrapper::OnRewardedVideoAdOpenedWithCustomParams(),
       [this, text](const void*, const KivAdWrapper::AdOpenedWithCustomParamsEventArgs& a) {
         OnRvOpened(text(a.Slot), text(a.CustomParams));
       });
  hold(KivAdWrapper::OnRewardedVideoAdOpenFailedWithCustomParams(),
       [this, text](const void*, const KivAdWrapper::AdOpenedWithCustomParamsEventArgs& a) {
         OnRvOpenFailed(text(a.Slot), text(a.CustomParams));
       });
  hold(KivAdWrapper::OnRewardedVideoAdClosedWithCustomParams(),
       [this, text](const void*, const KivAdWrapper::AdClosedWithCustomParamsEventArgs& a) {
         OnRvClosed(text(a.Slot), text(a.CustomParams), a.IsRewarded);
       });

  engine::Log::Info("VAdLogic => InitializeAd, setup userId for ad: " + UserId());
  KivAdWrapper::SetUserId(UserId());
  // Set last: pause handling and rewarded videos refuse to work until every subscription is in
  // place.
  State().inited = true;
}

void VAdLogic::OnDestroyed() {
  // Must run before the component goes, or the wrapper's events would call into a destroyed
  // object.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  // The context may already be gone at shutdown. The comparison keeps a component that registered
  // later from being unset by an older one.
  if (KivSDK::GameContext::TryCurrent() && State().instance == this) State().instance = nullptr;
}

// Switches

void VAdLogic::UpdateAdTypeEnabled() {
  using KivAd::KivAdWrapper;
  // Each switch is read before it is set, so calling this again after every level change repeats
  // no setter call for what is already on. Nothing is turned off here.
  if (IsInterstitialEnabled()) {
    if (!KivAdWrapper::IsAdTypeEnabled(KivAdWrapper::ADTYPE_INTER)) KivAdWrapper::SetAdTypeEnabled(KivAdWrapper::ADTYPE_INTER, true);
    for (AdSlot slot : {AdSlot::LOGIN, AdSlot::LEVEL, AdSlot::APP_REACTIVE})
      if (!KivAdWrapper::IsInterstitialEnabled(NativeSlot(slot))) KivAdWrapper::SetInterstitialEnabled(NativeSlot(slot), true);
  }
  // The Coin slot stands for the whole rewarded type: once it is unlocked every slot in the loop
  // is switched on, whatever its own unlock level.
  if (IsRewardVideoEnabled(RvSlot::Coin)) {
    if (!KivAdWrapper::IsAdTypeEnabled(KivAdWrapper::ADTYPE_RV)) KivAdWrapper::SetAdTypeEnabled(KivAdWrapper::ADTYPE_RV, true);
    // Relies on the enum values running without gaps from 0 to FEED_SURPRISE; a slot added after
    // that one would be left out.
    for (int i = 0; i <= static_cast<int>(RvSlot::FEED_SURPRISE); ++i) {
      const std::string slot = NativeSlot(static_cast<RvSlot>(i));
      if (!KivAdWrapper::IsRewardedVideoEnabled(slot)) KivAdWrapper::SetRewardedVideoEnabled(slot, true);
    }
  }
  if (IsBannerAdEnabled() && !KivAdWrapper::IsAdTypeEnabled(KivAdWrapper::ADTYPE_BANNER))
    KivAdWrapper::SetAdTypeEnabled(KivAdWrapper::ADTYPE_BANNER, true);
}

bool VAdLogic::IsInterstitialEnabled() {
  if (record_ && record_->IsNoAd()) {
    Debug("ad", "user no ad");
    return false;
  }
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  // The limit itself passes: with AdsShowLevel 10, level 9 is refused and level 10 allowed.
  // Without a config the limit is 0, which lets any normal level through.
  if (Level() >= (config ? config->AdsShowLevel : 0)) return true;
  Debug("ad", "level too small");
  return false;
}

bool VAdLogic::IsRewardVideoEnabled(RvSlot slot) {
  // A slot tied to a video row follows that row's unlock level, and a missing row means disabled.
  // Only a slot with no entry falls back to the general VideoOpenLevel.
  auto key = VideoMgr::Slots().find(slot);
  if (key != VideoMgr::Slots().end()) {
    VTableVideo::EntryPtr row = VideoMgr::GetConfig(key->second);
    return row && Level() >= row->UnlockLevel;
  }
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  return Level() >= (config ? config->VideoOpenLevel : 0);
}

bool VAdLogic::IsBannerAdEnabled() {
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  return Level() >= (config ? config->BannerShowLevel : 0);
}

bool VAdLogic::ShouldShowBanner(std::string_view dialogName) {
  // Every path ends in false; the chain only picks which reason goes into the debug line. The
  // instance is tested before its record is read.
  VAdLogic* rules = Instance();
  if (!IsInited() || !rules) Debug("banner", "not init");
  else if (rules->record_ && rules->record_->IsNoAd()) Debug("banner", "no ad");
  else if (!rules->IsBannerAdEnabled()) Debug("banner", "level too small");
  else Debug("banner", "hide banner " + std::string(dialogName));
  return false;
}

// Interstitials

bool VAdLogic::CanShowInterstitialAd() {
  if (!IsInterstitialEnabled()) return false;
  // The clock is cut to 32 bits to match the stored stamp, then subtracted in 64 bits so the
  // difference cannot overflow. With no stamp the default 0 makes the elapsed time huge, so the
  // first advert is not held back. With a cooldown of 60 and a stamp of 1000, 1059 is refused and
  // 1060 passes.
  const int64_t elapsed = static_cast<int64_t>(static_cast<int32_t>(Now())) - Prefs().GetInt(kLastShow, 0);
  if (elapsed >= runningCd) {
    // A yes also renews the cooldown for the present level, so this is more than a query. The
    // stamp itself is written elsewhere, when an advert closes or the app is left.
    runningCd = VTableUtil::GetAdCd(Level());
    Debug("ad", "show");
    return true;
  }
  Debug("ad", "in cd " + std::to_string(elapsed) + " < " + std::to_string(runningCd));
  return false;
}

VAdLogic::ShowAdResult VAdLogic::ShowInterstitial(AdSlot slot) {
  if (!CanShowInterstitialAd()) return ShowAdResult::CONDITION_NOT_MATCH;
  try {
    engine::Log::Info("ShowInterstitial: " + ClientSlot(slot));
    // Has to come before CustomParams() below, which prints whatever the list holds at that
    // moment.
    SetShowParams(ClientSlot(slot));
    Debug("ad", "show: " + ClientSlot(slot));
    KivAd::KivAdWrapper::ShowInterstitial(NativeSlot(slot), CustomParams());
    // OK means the request was handed over, not that an advert opened; that news arrives through
    // the callbacks.
    return ShowAdResult::OK;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[VAdLogic] ShowInterstitial failed: ") + e.what());
    // Turning the exception into a result lets OnAdShowInter still answer its requester.
    return ShowAdResult::INTERNAL_ERROR;
  }
}

// The requester hears false at once when the show is refused, otherwise true when the advert
// closes or false when it fails to open.
void VAdLogic::OnAdShowInter(AdSlot slot, std::function<void(bool)> onFinish) {
  // A layer without adverts shows none: the requester goes on at once.
  const ShowAdResult result = KivAd::KivAdWrapper::Layer() ? ShowInterstitial(slot) : ShowAdResult::CONDITION_NOT_MATCH;
  // A request still waiting is answered now: nothing will answer it later.
  if (std::function<void(bool)> replaced = std::exchange(onInterAdFinish, onFinish)) replaced(false);
  if (result != ShowAdResult::OK) {
    // The member is emptied before the call, because finish may itself request another advert and
    // its new callback must not be wiped afterwards.
    std::function<void(bool)> finish = std::exchange(onInterAdFinish, nullptr);
    if (finish) finish(false);
  }
}

void VAdLogic::OnInterOpened(const std::string& slot, const std::string& params) {
  // Marks the absence as caused by the advert, so coming back from it does not bring up another
  // one.
  SetLeaveAppReason(LeaveAppReason::AD);
  VEventManager::Instance()->Send(GameEvents::OnInterAdOpened::Create(slot, params));
  VEventManager::Instance()->Send(GameEvents::UpdateAudioByAd::Create(false));
}

void VAdLogic::OnInterClosed(const std::string& slot, const std::string& params) {
  VEventManager::Instance()->Send(GameEvents::OnInterAdClosed::Create(slot, params));
  VEventManager::Instance()->Send(GameEvents::UpdateAudioByAd::Create(true));
  if (std::function<void(bool)> finish = std::exchange(onInterAdFinish, nullptr)) finish(true);
  // The cooldown runs from the closing, not the opening: an advert open from 1000 to 1030 with a
  // cooldown of 60 blocks the next until 1090.
  Prefs().SetInt(kLastShow, static_cast<int32_t>(Now()));
}

void VAdLogic::OnInterOpenFailed(const std::string& slot) {
  engine::Log::Info("Inter Ad OpenFailed: " + slot);
  // The stamp is left alone here, so an advert that failed to open does not start a new cooldown.
  if (std::function<void(bool)> finish = std::exchange(onInterAdFinish, nullptr)) finish(false);
}

// Pause and resume

void VAdLogic::OnApplicationPause(bool paused) {
  if (!IsInited()) {
    Debug("ad", "Ad logic not inited yet!");
    return;
  }
  const int32_t now = static_cast<int32_t>(Now());
  if (paused) {
    Prefs().SetInt(kLastLeave, now);
    // Leaving also restarts the interstitial cooldown, so an absence must satisfy both limits.
    // With AdsBackstageCd 30 and a cooldown of 60, 40 seconds away passes the check below but is
    // refused in CanShowInterstitialAd; 60 seconds passes both.
    Prefs().SetInt(kLastShow, now);
    // Written out now because the system may end a paused app without further notice.
    Prefs().Save();
    return;
  }
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  if (int64_t{now} - Prefs().GetInt(kLastLeave, 0) < (config ? config->AdsBackstageCd : 0)) {
    Debug("ad", "adinterval not match");
    return;
  }
  // A recorded reason suppresses one advert and is then cleared, so a later long absence can show
  // one again.
  if (PauseReason() == LeaveAppReason::NONE) {
    ShowInterstitial(AdSlot::APP_REACTIVE);
  } else {
    SetLeaveAppReason(LeaveAppReason::NONE);
    Debug("ad", "paused for a reason, no ad needs to be shown here");
  }
}

// Rewarded videos

bool VAdLogic::RvEnabeld(RvSlot slot) {
  // Asks only whether a video could play now; the unlock level is a separate question, answered by
  // IsRewardVideoEnabled.
  return IsInited() && GameUtils::IsNetValid() && KivAd::KivAdWrapper::HasRewardedVideo(NativeSlot(slot));
}

void VAdLogic::ShowRv(RvSlot slot) {
  // Each early way out sends OnShowRvFailed, since the requester waits for an event; only the
  // network case also shows the player a message.
  if (!IsInited() || !GameUtils::IsNetValid()) {
    VEventManager::Instance()->Send(GameEvents::PromptShowText::Create(GameUtils::Localization("TID_CODE_NETWORK_ERROR")));
    VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(slot));
    return;
  }
  // Without an advert layer no video will ever be ready: nothing to wait for.
  if (!KivAd::KivAdWrapper::Layer()) {
    Debug("rv", "no advert layer");
    VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(slot));
    return;
  }
  const std::string native = NativeSlot(slot);
  // A missing video is not yet a failure: the player waits, may then choose to reload, and that
  // choice enters this method again.
  if (!KivAd::KivAdWrapper::HasRewardedVideo(native)) {
    WaitForVideo(slot);
    return;
  }
  // This stamp uses server time, unlike the interstitial stamps, which use local time; the two
  // must not be compared.
  Prefs().SetInt(kRvDate, static_cast<int32_t>(KivSDK::TimeUtils::ServerTimestamp()));
  // Puts "clientSlot" into the parameters before they are printed; OnRvClosed needs it to count
  // the reward.
  SetShowParams(VideoMgr::ClientSlot(slot));
  Debug("rv", "show " + VideoMgr::ClientSlot(slot));
  KivAd::KivAdWrapper::ShowRewardedVideo(native, CustomParams());
}

void VAdLogic::WaitForVideo(RvSlot slot) {
  VMainWaitingDialog* waiting = VMainWaitingDialog::ShowWaiting(true, "TID_UI_VIDEO_LOADING", true);
  if (!waiting) {
    VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(slot));
    return;
  }
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  // The timeout can fire after this component is gone, so it holds a Ref and asks it again instead
  // of capturing this.
  engine::Ref<VAdLogic> self(this);
  // Closing the dialog reports failure, while running out of time offers a reload. If the
  // component has gone by then, the failure is sent directly so the requester is still answered.
  waiting->SetCloseCallback([slot] { VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(slot)); })
      ->SetTimeout(static_cast<float>(config ? config->VideoLoadingWaitTime : 0), [self, slot] {
        if (VAdLogic* rules = self.Get()) rules->AskReload(slot);
        else VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(slot));
      });
}

void VAdLogic::AskReload(RvSlot slot) {
  engine::Ref<VAdLogic> self(this);
  auto answer = [self, slot](VCommonMessageDialog::ButtonName button, VCommonMessageDialog* box) {
    // Popped before ShowRv, which may put up a waiting dialog of its own.
    if (VUIManager* ui = VUIManager::Instance(); ui && box) ui->PopDialog(box);
    VAdLogic* rules = self.Get();
    // Only the second button with a living component tries again. Any other case, including that
    // button after the component is gone, ends as a failed request.
    if (button == VCommonMessageDialog::ButtonName::BTN2 && rules) {
      Ports::Tracking().LogSysTap("reload_yes");
      rules->ShowRv(slot);
    } else {
      Ports::Tracking().LogSysTap("reload_no");
      VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(slot));
    }
  };
  VCommonMessageDialog* box = VCommonMessageDialog::CreateWithTwoBtn(false, answer, false);
  // With no box there is no button to press, so the failure is reported here.
  if (!box) {
    VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(slot));
    return;
  }
  box->SetContent("TID_CODE_LOADING_FAILED_TITLE", "TID_CODE_LOADING_FAILED_DESC", {}, "TID_UI_OK", "TID_UI_RELOAD");
}

namespace {

// The slot of a callback: from its slot text (the video key, or a slot's name), else from the show's
// "clientSlot".
std::optional<RvSlot> SlotOfCallback(const std::string& slot, const std::optional<std::string>& clientSlot) {
  if (std::optional<RvSlot> byKey = VideoMgr::SlotOf(slot)) return byKey;
  if (std::optional<RvSlot> byName = VideoMgr::ParseRvSlot(slot)) return byName;
  if (clientSlot) return VideoMgr::ParseRvSlot(*clientSlot);
  return std::nullopt;
}

// "clientSlot" of the custom parameters when they are a JSON object holding it as text.
std::optional<std::string> ClientSlotOf(const std::string& params) {
  std::optional<engine::Json> tree = JsonText::Parse(params);
  // Text that does not parse, is no object, or lacks a string entry gives nothing:
  // {"clientSlot":"A"} yields "A", {"clientSlot":3} yields no value.
  if (!tree || !tree->is_object()) return std::nullopt;
  auto it = tree->find("clientSlot");
  if (it == tree->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

void VAdLogic::OnRvOpened(const std::string& slot, const std::string& params) {
  SetLeaveAppReason(LeaveAppReason::AD);
  VEventManager::Instance()->Send(GameEvents::OnRewardedVideoAdOpened::Create(slot, params));
  VEventManager::Instance()->Send(GameEvents::UpdateAudioByAd::Create(false));
}

void VAdLogic::OnRvOpenFailed(const std::string& slot, const std::string& params) {
  // The requester waits for an answer: a video that cannot start is a failed request.
  std::optional<RvSlot> rv = SlotOfCallback(slot, ClientSlotOf(params));
  Debug("rv", "open failed " + slot);
  // The failure event must name a slot, so an unrecognised one can only be logged.
  if (rv) VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(*rv));
  else engine::Log::Warning("[VAdLogic] a rewarded open failure of no known slot: " + slot);
}

void VAdLogic::OnRvClosed(const std::string& slot, const std::string& params, bool rewarded) {
  // Sent before the slot is worked out, so the audio is told of the close even when the slot is
  // unknown and the method returns early.
  VEventManager::Instance()->Send(GameEvents::UpdateAudioByAd::Create(true));
  const std::optional<std::string> clientSlot = ClientSlotOf(params);
  if (!clientSlot) Debug("rv", "param wrong " + params);
  std::optional<RvSlot> rv = SlotOfCallback(slot, clientSlot);
  if (!rv) {
    engine::Log::Warning("[VAdLogic] a rewarded close of no known slot: " + slot);
    return;
  }
  // Listeners receive -1 when the video brought no reward, as the count is asked for only after a
  // rewarded one.
  int left = -1;
  if (rewarded) {
    // The counter's key is built only from a slot name the game knows.
    if (std::optional<RvSlot> counted = clientSlot ? VideoMgr::ParseRvSlot(*clientSlot) : std::nullopt) {
      const std::string key = std::string(kRvCount) + VideoMgr::ClientSlot(*counted);
      // A missing counter reads as 0, so the first reward stores 1.
      Prefs().SetInt(key, Prefs().GetInt(key, 0) + 1);
    }
    monetize::VideoBook::Current().GetVideoInfo(slot, left);
    Debug("rv", slot + " left:" + std::to_string(left));
  } else {
    Debug("rv", "no reward");
  }
  // Sent for rewarded and unrewarded closes alike, so listeners must look at the flag before
  // granting anything. It comes after the counter is updated, so they already see the new value.
  VEventManager::Instance()->Send(GameEvents::OnRewardedVideoAdClosed::Create(*rv, rewarded, left));
}
