// AdvertsService: the advert port's owner. The screens' questions about rewarded videos go to the
// books (VideoBook) and the rules (VAdLogic); an interstitial request goes on the bus to the rules;
// the video buttons are bound here. Plugged at start-up in place of the port's default.
#pragma once

#include "foundation/ports/adverts_port.h"

namespace monetize {

class AdvertsService final : public IAdverts {
 public:
  // Plugs a service into the current run's ports in place of the port's default; an owner plugged
  // before (a test's, a demo's) stays.
  static void PlugInto();

  void Init(bool isProduction) override;
  void SetAdjustId(std::string_view adjustId) override;
  std::string AdInfo() override;
  void SetLeaveAppReason(LeaveAppReason reason) override;
  bool RvEnabled(std::string_view key) override;
  bool IsOpen(std::string_view key) override;
  double GetVideoInfo(std::string_view key, int& remaining) override;
  void RefreshVideoButton(std::string_view videoKey, engine::Component* button, KivSDK::VBaseComponent* eventTarget,
                          std::string_view from, std::function<void()> disabledClick,
                          std::function<void()> enableClick, std::function<void()> onRefresh) override;
  void ShowInterstitial(AdSlot slot, std::function<void(bool shown)> onFinish) override;
};

}  // namespace monetize
