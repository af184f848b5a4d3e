/*
 * Binds a countdown button to a video key and sends the events that ask for a video.
 * RefreshVideoButton initialises the button, refreshes it once and then listens on the owner, so
 * later VideoRefresh events of that key run through the same Refresh. Nothing about the video is
 * cached: its state is read from VideoMgr each time.
 */
#include "puzzle/boosters/video_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "gamedata/video_mgr.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/time_span_format.h"

namespace VideoButtons {

namespace {

// Both conditions count: an enabled key with 0 videos remaining is not offered.
bool Offered(const std::string& key) {
  int remaining = 0;
  VideoMgr::GetVideoInfo(key, remaining);
  return VideoMgr::RvEnabled(key) && remaining > 0;
}

void Refresh(const std::string& key, const engine::Ref<TimerButton>& ref, bool first,
             const std::function<void()>& refreshHook) {
  TimerButton* button = ref.Get();
  // Once the button is gone the refresh hook is not run either.
  if (!button) return;
  const bool offered = Offered(key);
  if (first || offered) button->gameObject().SetActive(offered);
  if (offered) {
    int remaining = 0;
    button->Refresh(widgets::TimeSpanFromSeconds(static_cast<float>(VideoMgr::GetVideoInfo(key, remaining))));
  }
  if (refreshHook) refreshHook();
}

}  // namespace

void RefreshVideoButton(const std::string& key, TimerButton* button, KivSDK::VBaseComponent& owner,
                        const std::string& place,
                        std::function<void()> waitingTap, std::function<void()> tapAction,
                        std::function<void()> refreshHook) {
  if (!button) return;
  if (!tapAction)
    tapAction = [key, place] {
      engine::Log::Info("[Video]offer " + key + " at " + place);
      if (VUIManager* ui = VUIManager::Instance()) ui->PushDialog("Main_Video_Dialog");
    };
  button->Init(
      [key] {
        int remaining = 0;
        return static_cast<float>(VideoMgr::GetVideoInfo(key, remaining));
      },
      std::move(waitingTap), std::move(tapAction), nullptr);
  engine::Ref<TimerButton> ref(button);
  // Sets the first visibility right away, without waiting for an event; it follows Init because
  // Refresh may already start the countdown.
  Refresh(key, ref, true, refreshHook);
  owner.GetEventComp()->Listen<GameEvents::VideoRefresh>([key, ref, refreshHook](GameEvents::VideoRefresh& e) {
    if (e.VideoID == key) Refresh(key, ref, false, refreshHook);
  });
}

void ShowRv(const std::string& key) {
  const RvSlot slot = VideoMgr::SlotOf(key);
  VEventManager::Instance()->Send(GameEvents::ShowRv::Create(slot));
  // Sent after the request and with the same slot, so the failure can be matched to it.
  if (!VideoMgr::RvEnabled(key)) VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(slot));
}

}  // namespace VideoButtons
