/*
 * Ties a countdown button to a video key: shows or hides it by the views remaining, gives it the
 * key's cooldown and click actions, and repeats this when a refresh event for the key arrives.
 */
#include "ui/widgets/video_button_binding.h"

#include "engine/core/game_object.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/wait_anim_finish.h"
#include "gamedata/video_mgr.h"
#include "engine/core/log.h"
#include "ui/stack/ui_manager.h"
#include "foundation/ports/game_ports.h"
#include "ui/widgets/timer_button.h"

namespace widgets {

namespace {

// A click action left empty falls back to opening the video dialog, in either state of the button.
// The cooldown is asked for by key on each call, so the countdown follows VideoMgr.
void BindStep(TimerButton& button, const std::string& key, const std::string& from,
              std::function<void()> disabledClick, std::function<void()> enableClick) {
  auto open = [key, from] {
    engine::Log::Info("[Video]offer " + key + " at " + from);
    if (VUIManager* ui = VUIManager::Instance()) ui->PushDialog("Main_Video_Dialog");
  };
  button.Init([key] { return static_cast<float>(VideoMgr::GetVideoCD(key)); },
              disabledClick ? std::move(disabledClick) : open, enableClick ? std::move(enableClick) : open, nullptr);
}

}  // namespace

void BindVideoButton(std::string videoKey, TimerButton* button, KivSDK::VBaseComponent* eventTarget, std::string from,
                     std::function<void()> disabledClick, std::function<void()> enableClick,
                     std::function<void()> onRefresh) {
  if (!button) return;
  engine::GameObject& object = button->gameObject();
  if (Ports::Adverts().IsOpen(videoKey)) {
    int remain = 0;
    VideoMgr::GetVideoInfo(videoKey, remain);
    if (engine::Button* tap = button->button.Get()) tap->SetInteractable(remain > 0);
    engine::Animation* anim = button->anim.Get();
    // With no views left, a visible button that has a closing clip is hidden only in the callback
    // for that clip; otherwise it is shown or hidden at once.
    if (object.ActiveSelf() && anim && !button->disappearAnimationClipName.empty() && remain <= 0) {
      // The callback runs later, when the button may be gone, so it holds a Ref and checks it.
      engine::Ref<TimerButton> ref(button);
      KivSDK::WaitAnimFinish(
          anim, button->disappearAnimationClipName,
          [ref, videoKey, from, disabledClick, enableClick] {
            TimerButton* b = ref.Get();
            if (!b) return;
            b->gameObject().SetActive(false);
            BindStep(*b, videoKey, from, disabledClick, enableClick);
          },
          button);
    } else {
      object.SetActive(remain > 0);
      BindStep(*button, videoKey, from, std::move(disabledClick), std::move(enableClick));
    }
  } else {
    object.SetActive(false);
  }
  // Listening is set up even when the advert is closed and the button hidden, so a later refresh
  // can show it.
  if (!eventTarget) return;
  engine::Ref<TimerButton> ref(button);
  eventTarget->GetEventComp()->Listen<GameEvents::VideoRefresh>(
      [ref, videoKey, from, onRefresh](GameEvents::VideoRefresh& e) {
        if (e.VideoID != videoKey) return;
        // The null target keeps this rebind from adding another listener on every refresh. The
        // null click actions do not replace earlier ones, because TimerButton keeps those of its
        // first Init. A destroyed button arrives as null and returns at the top.
        BindVideoButton(videoKey, ref.Get(), nullptr, from, nullptr, nullptr, nullptr);
        if (onRefresh) onRefresh();
      });
}

}  // namespace widgets
