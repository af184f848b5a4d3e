/*
 * Runs the two rewarded-video buttons from offer to reward. The coin button is handed to VideoMgr,
 * while the free hint is a small request cycle: a tap sets requesting_, the input is locked, a
 * show event goes out, and a failed or closed event comes back through OnVideoAnswer. That method
 * ends the request and, on a reward, flies a hint to a letter mask and hides the button. The flag
 * is what pairs one lock with one release.
 */
#include "spelling/screen/game2_video.h"

#include "engine/core/game_object.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/video_mgr.h"
#include "spelling/screen/game2_retrieve.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/letter_hint_mask.h"
#include "ui/widgets/timer_button.h"

namespace {

engine::GameObject* FreeHintHolder(Game2View* v) {
  return v && v->btnFreeHintVideo ? v->btnFreeHintVideo->gameObject().Parent() : nullptr;
}

// An enabled key is not enough: with 0 watches remaining the video is not offered.
bool Offered(const char* key) {
  int remaining = 0;
  VideoMgr::GetVideoInfo(key, remaining);
  return VideoMgr::RvEnabled(key) && remaining > 0;
}

}  // namespace

bool Game2Video::FreeHintVisible() const {
  const Game2PlayData* data = GameData();
  if (!data || data->IsReplay()) return false;
  // A restored level counts as fresh until a move was made: retrieved with EffectiveOperation 0 it
  // may still offer the hint, with 1 it may not.
  if (Dialog.ToolRetrieve->Retrieve() && data->EffectiveOperation > 0) return false;
  return Offered(kFreeHintKey);
}

void Game2Video::InitCoinVideo() {
  Game2View* v = View();
  if (!v || !v->tbVideo) return;
  // Shown while the key is open and watches remain, counting its cool-down down.
  if (TimerButton* button = v->tbVideo->GetComponent<TimerButton>()) {
    button->TimeFormat = TimerButton::FormatMMSS;
    VideoMgr::RefreshVideoButton(kCoinKey, button, &Dialog, "game");
  } else {
    // A scene whose button has no countdown only shows or hides it.
    v->tbVideo->SetActive(Offered(kCoinKey));
  }
}

void Game2Video::InitFreeHintVideo() {
  Game2View* v = View();
  if (!v || !v->btnFreeHintVideo) return;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  v->btnFreeHintVideo->AddClickListener([self] {
    if (PuzzleGame2Dialog* d = self.Get()) d->ToolVideo->OnFreeHintTap();
  });
  // The advert layer answers a request with a failure or a close, rewarded or not.
  const std::optional<RvSlot> slot = VideoMgr::SlotOf(kFreeHintKey);
  VGameEventComponent* events = Dialog.GetEventComp();
  // Both events are shared by the advert slots, so an answer for another slot, such as the coin
  // video's, must be filtered out here.
  events->Listen<GameEvents::OnShowRvFailed>([self, slot](GameEvents::OnShowRvFailed& e) {
    if (PuzzleGame2Dialog* d = self.Get(); d && e.Slot == slot) d->ToolVideo->OnVideoAnswer(false);
  });
  events->Listen<GameEvents::OnRewardedVideoAdClosed>([self, slot](GameEvents::OnRewardedVideoAdClosed& e) {
    if (PuzzleGame2Dialog* d = self.Get(); d && e.Slot == slot) d->ToolVideo->OnVideoAnswer(e.IsRewarded);
  });
}

void Game2Video::OnFreeHintTap() {
  if (requesting_) return;
  // Set before the wait for a running intro, so a second tap during that wait is ignored too. The
  // input lock follows later, inside the callback.
  requesting_ = true;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  Ports::Tutorial().AfterRuningIntro(&Dialog, [self] {
    PuzzleGame2Dialog* d = self.Get();
    if (!d) return;
    d->SetTouchEnabled(false, kLockReason);
    // Without a video to show no request goes out.
    if (!VideoMgr::RvEnabled(kFreeHintKey)) return d->ToolVideo->OnVideoAnswer(false);
    VEventManager::Instance()->Send(GameEvents::ShowRv::Create(*VideoMgr::SlotOf(kFreeHintKey)));
  });
}

void Game2Video::OnVideoAnswer(bool rewarded) {
  // Clearing the flag first makes a failure followed by a close count once; the second answer
  // returns before it could release the lock again.
  if (!requesting_) return;  // a second answer to the same request
  requesting_ = false;
  Dialog.SetTouchEnabled(true, kLockReason);
  if (!rewarded) return;
  // Switched off before the hint flies, so the reward cannot be followed by another tap. An
  // unrewarded answer returns earlier and leaves the button usable.
  if (Game2View* v = View(); v && v->btnFreeHintVideo) v->btnFreeHintVideo->SetInteractable(false);
  Ports::Tracking().LogEvent({.name = "watch_video", .parameters = {{"videoType", std::string("video_hint")}}});
  engine::Ref<LetterHintMask> target(Dialog.ToolHint->FindHintTarget());
  if (!target || !View() || !View()->btnFreeHintVideo) return;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  // The hint starts at the button's position, and the button is hidden from the routine's callback
  // rather than here.
  Dialog.StartRoutine(Game2Hint::DoHintFunction(self, View()->btnFreeHintVideo->transform().Position(), target,
                                                Game2Hint::HintFlyObject::Default(*Dialog.ToolHint),
                                                [self](const Game2Hint::HintFlyObject&) {
                                                  if (PuzzleGame2Dialog* d = self.Get()) d->ToolVideo->HideFreeHintVideo();
                                                })
                          .Named("DoHintFunction"));
}

void Game2Video::HideFreeHintVideo() {
  Game2View* v = View();
  engine::GameObject* holder = FreeHintHolder(v);
  // An already hidden button must not replay its disappearing clip. The holder is deactivated when
  // that clip ends.
  if (!holder || !v->btnFreeHintVideo->gameObject().ActiveInHierarchy()) return;
  v->btnFreeHintVideo->SetInteractable(false);
  engine::Ref<engine::GameObject> hide(holder);
  ComponentUtilExt::PlayObjectAnimation(&Dialog, holder, "game_dialog_hintVideo_disappear", [hide] {
    if (engine::GameObject* h = hide.Get()) h->SetActive(false);
  });
}
