/*
 * Answers the screens' advert questions by forwarding each to its owner: the bridge for start-up
 * and status, the video book for level and daily counts, the rules for availability. The service
 * holds no state of its own, so its answers follow the current run. PlugInto has to run before the
 * screens ask, because until then the port's default answers them.
 */
#include "monetize/adverts_service.h"

#include <typeinfo>

#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/video_mgr.h"
#include "monetize/ad_logic.h"
#include "monetize/kiv_ad_wrapper.h"
#include "monetize/video_book.h"
#include "ui/widgets/video_button_binding.h"
#include "ui/widgets/timer_button.h"

namespace monetize {

void AdvertsService::PlugInto() {
  IAdverts& current = Ports::Adverts();
  // typeid compares the exact dynamic type, so an owner derived from IAdverts, including a service
  // plugged by an earlier call, is left in place.
  if (typeid(current) != typeid(IAdverts)) return;
  Ports::All().Plug(std::unique_ptr<IAdverts>(std::make_unique<AdvertsService>()));
}

void AdvertsService::Init(bool isProduction) { KivAd::KivAdWrapper::Init(isProduction); }

void AdvertsService::SetAdjustId(std::string_view adjustId) { KivAd::KivAdWrapper::SetAdjustId(std::string(adjustId)); }

std::string AdvertsService::AdInfo() { return KivAd::KivAdWrapper::GetAdInfo(); }

void AdvertsService::SetLeaveAppReason(LeaveAppReason reason) { VAdLogic::SetLeaveAppReason(reason); }

bool AdvertsService::RvEnabled(std::string_view key) {
  std::optional<RvSlot> slot = VideoMgr::SlotOf(key);
  // The slot is tested first because the last term dereferences it; an unknown key gives false.
  return slot && VideoBook::Current().IsOpen(key) && VAdLogic::RvEnabeld(*slot);
}

bool AdvertsService::IsOpen(std::string_view key) { return VideoBook::Current().IsOpen(key); }

double AdvertsService::GetVideoInfo(std::string_view key, int& remaining) {
  return VideoBook::Current().GetVideoInfo(key, remaining);
}

void AdvertsService::RefreshVideoButton(std::string_view videoKey, engine::Component* button,
                                        KivSDK::VBaseComponent* eventTarget, std::string_view from,
                                        std::function<void()> disabledClick, std::function<void()> enableClick,
                                        std::function<void()> onRefresh) {
  // The cast gives null for a component that is not a TimerButton.
  widgets::BindVideoButton(std::string(videoKey), dynamic_cast<TimerButton*>(button), eventTarget, std::string(from),
                  std::move(disabledClick), std::move(enableClick), std::move(onRefresh));
}

void AdvertsService::ShowInterstitial(AdSlot slot, std::function<void(bool shown)> onFinish) {
  // Before the rules exist nothing would answer the request.
  if (!VAdLogic::Instance()) {
    if (onFinish) onFinish(false);
    return;
  }
  // The callback moves into the event, so from here the answer has to come from the bus.
  VEventManager::Instance()->Send(GameEvents::AdShowInter::Create(slot, std::move(onFinish)));
}

}  // namespace monetize
