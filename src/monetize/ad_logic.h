// VAdLogic: the advert rules. Decides whether an interstitial may show (no-ads, minimum level, the
// cool-down of the level) and shows one on request or on return from the background; shows a rewarded
// video on request with a waiting overlay, a time-out and a reload offer while none is ready; turns the
// bridge's callbacks into bus events (every request gets its answer); keeps the layer's switches in line
// with the player's level and no-ads state, and the banner hidden. Created at "logic 0", after the
// player record is loaded; lives for the run. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/logic_base.h"
#include "gamedata/video_mgr.h"

class UserData;

class VAdLogic : public VLogicBase {
 public:
  using AdSlot = ::AdSlot;
  using LeaveAppReason = ::LeaveAppReason;
  enum class AdConfigRvSlot {
    Coin = 0, Video_Coin = 1, RATIO = 2, RATIO3 = 3, PRE_AUTO_HINT = 4, FREE_CHALLENGE = 5, LEVEL_CHEST = 6,
    FEED_SURPRISE = 7, Default = 8,
  };
  enum class ShowAdResult { OK = 0, NOAD = 1, INTERNAL_ERROR = 2, CONDITION_NOT_MATCH = 3 };

  // Preference keys
  static constexpr std::string_view kLastShow = "ad.last.show";
  static constexpr std::string_view kLastLeave = "ad.last.leave";
  static constexpr std::string_view kRvDate = "rv.date";
  static constexpr std::string_view kRvCount = "rv.count";

  // The run's rules, once created; none before "logic 0".
  static VAdLogic* Instance();
  // The record the rules read (level, no-ads, user id); set before the component is created.
  void SetRecord(UserData* record) { record_ = record; }

  // Interstitials
  ShowAdResult ShowInterstitial(AdSlot slot);
  bool CanShowInterstitialAd();
  bool IsInterstitialEnabled();
  int RunningCd() const { return runningCd; }

  // Rewarded videos
  void ShowRv(RvSlot slot);
  bool IsRewardVideoEnabled(RvSlot slot);
  // Created, the network reachable and a video loaded for the slot.
  static bool RvEnabeld(RvSlot slot);

  // Switches, banner, leaving
  void UpdateAdTypeEnabled();
  bool IsBannerAdEnabled();
  static bool ShouldShowBanner(std::string_view dialogName);
  static void SetLeaveAppReason(LeaveAppReason reason);
  static LeaveAppReason PauseReason();
  static bool IsInited();

  // Texts sent to the layer: the native slot name (lower case) and the custom parameters' JSON.
  static std::string NativeSlot(AdSlot slot);
  static std::string NativeSlot(RvSlot slot);
  static std::string ClientSlot(AdSlot slot);
  std::string CustomParams() const;

  // The last debug line of a key ("ad", "rv", "banner"), as the debug panel would show it.
  static std::string DebugLine(std::string_view key);

  void OnApplicationPause(bool paused) override;
  void OnDestroyed() override;

 protected:
  void registerEvents() override;

 private:
  void OnAdShowInter(AdSlot slot, std::function<void(bool)> onFinish);
  void WaitForVideo(RvSlot slot);
  void AskReload(RvSlot slot);
  void SetShowParams(const std::string& clientSlot);
  int Level() const;
  std::string UserId() const;
  static int64_t Now();
  static void Debug(std::string_view key, std::string value);
  // Bridge callbacks
  void OnInterOpened(const std::string& slot, const std::string& params);
  void OnInterClosed(const std::string& slot, const std::string& params);
  void OnInterOpenFailed(const std::string& slot);
  void OnRvOpened(const std::string& slot, const std::string& params);
  void OnRvOpenFailed(const std::string& slot, const std::string& params);
  void OnRvClosed(const std::string& slot, const std::string& params, bool rewarded);

  int runningCd = 60;
  std::vector<std::pair<std::string, std::string>> additionalBiInfo;  // in key order
  std::function<void(bool)> onInterAdFinish;
  UserData* record_ = nullptr;
  std::vector<std::function<void()>> unsubscribe_;
};
