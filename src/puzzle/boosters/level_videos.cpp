// The crossword screen's two rewarded videos: the coin video with its cool-down countdown, and the
// free-hint video offered at the start of a level, which reveals one letter and hides on the first
// linked word.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/video_mgr.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "ui/widgets/layout_widgets.h"

namespace {

constexpr const char* kFreeHintKey = "pre_auto_hint";
constexpr const char* kCoinKey = "video_coin";
// The click locks touch under this name and the listeners unlock it under the same one, so both
// sides must use this constant.
constexpr const char* kFreeHintLock = "video:pre_auto_hint";
constexpr const char* kFreeHintStep = "step23";
constexpr const char* kCoinActivationClip = "game_dialog_video_active";  // on the coin button's clip player
constexpr float kButtonDrop = 10;      // world units below their place; the appear clips bring them in
constexpr float kFreeHintDelay = 0.3f;

engine::GameObject* FreeHintHolder(PuzzleGameView* v) {
  return v && v->btnFreeHintVideo ? v->btnFreeHintVideo->gameObject().Parent() : nullptr;
}

// The group has to be off while buttons are placed by hand, because an active layout group sets
// the positions of its children itself.
void SetLayoutOn(PuzzleGameView& v, bool on) {
  engine::HorizontalLayoutGroup* group = v.bottomLeftGroup.Get();
  if (!group) return;
  group->SetEnabled(on);
  if (auto* ex = dynamic_cast<ExHorizontalLayoutGroup*>(group)) ex->calcYAxis = on;
}

// The start is measured from `place`, the parent's spot, and not from the moved object's own
// position, so a repeated call does not push it further down.
void DropBelow(engine::Transform& moved, const engine::Transform& place) {
  moved.SetPosition(place.Position() - engine::Vector3{0, kButtonDrop, 0});
}

int WatchesLeft(const char* key) {
  int remaining = 0;
  VideoMgr::GetVideoInfo(key, remaining);
  return remaining;
}

}  // namespace

// Prepares both buttons out of sight, lets one frame pass, then turns the layout back on and plays
// the appear clips. A replay, or a dialog without view or data, gets no videos and runs `done` at
// once.
engine::Routine PuzzleGameDialog::InitVideo(std::function<void()> done) {
  PuzzleGameView* v = view.Get();
  if (!v || !gameData || gameData->IsReplay()) {
    if (done) done();
    co_return;
  }
  engine::Ref<PuzzleGameDialog> self(this);
  SetLayoutOn(*v, false);
  TimerButton* coin = v->tbVideo.Get();
  if (coin && coin->button) DropBelow(coin->button->transform(), coin->transform());
  engine::GameObject* holder = FreeHintHolder(v);
  if (holder) DropBelow(v->btnFreeHintVideo->transform(), holder->transform());

  if (coin) {
    coin->TimeFormat = TimerButton::FormatMMSS;
    // A clip already set on the button wins; otherwise the one found on its clip player is copied,
    // to be played after the appear clip.
    if (coin->anim && !coin->activatingAnimClip)
      if (const engine::AnimationClip* clip = coin->anim->GetClip(kCoinActivationClip))
        coin->activatingAnimClip = *clip;
    engine::Ref<TimerButton> coinRef(coin);
    VideoMgr::RefreshVideoButton(kCoinKey, coin, this, "game", nullptr, nullptr, [self, coinRef] {
      PuzzleGameDialog* d = self.Get();
      TimerButton* button = coinRef.Get();
      // The button leaves only when the last watch is used up; while watches remain it stays for
      // the next one.
      if (!d || !button || WatchesLeft(kCoinKey) > 0) return;
      ComponentUtilExt::PlayObjectAnimation(d, &button->gameObject(), "game_dialog_video_disappear", nullptr);
    });
  }

  // A restored level that already counts an operation gets no free-hint offer; a restored level
  // with none still does.
  const bool movedBeforeRestore = retrieve && gameData->EffectiveOperation > 0;
  const bool freeHint =
      holder && !movedBeforeRestore && VideoMgr::RvEnabled(kFreeHintKey) && WatchesLeft(kFreeHintKey) > 0;
  const bool stepDone = Ports::Tutorial().IsIntroFinished(kFreeHintStep);
  if (holder) {
    holder->SetActive(freeHint);
    // While the tutorial step is open the tip stays off, and ShowFreeHintTips is what activates it
    // again.
    if (freeHint && !stepDone)
      if (engine::GameObject* tips = holder->FindChild("tips")) tips->SetActive(false);
  }
  co_await engine::NextFrame{};
  // The screen may have closed during the frame, so the view, and below it the holder and the coin
  // button, are fetched anew instead of using the old pointers.
  if (!(v = view.Get())) co_return;

  SetLayoutOn(*v, true);
  if (freeHint && (holder = FreeHintHolder(v))) {
    // Set before the clip starts and cleared in its callback; the loop near the end of this
    // routine waits on it.
    waitFreeHintVideoAnim = true;
    engine::Ref<engine::GameObject> holderRef(holder);
    ComponentUtilExt::PlayObjectAnimation(this, holder, "game_dialog_hintVideo_appear", [self, holderRef] {
      PuzzleGameDialog* d = self.Get();
      if (!d) return;
      d->waitFreeHintVideoAnim = false;
      ComponentUtilExt::PlayObjectAnimation(d, holderRef.Get(), "game_dialog_hintVideo_idle", nullptr);
    });
    // The request goes through AfterRuningIntro instead of being sent directly. Touch is locked
    // just before the video is asked for, and the failed and closed events in ListenFreeHintVideo
    // release it.
    v->btnFreeHintVideo->AddClickListener([self] {
      auto request = [self] {
        PuzzleGameDialog* d = self.Get();
        if (!d) return;
        d->SetTouchEnabled(false, kFreeHintLock);
        VEventManager::Instance()->Send(GameEvents::ShowRv::Create(*VideoMgr::SlotOf(kFreeHintKey)));
      };
      Ports::Tutorial().AfterRuningIntro(self.Get(), request);
    });
    ListenFreeHintVideo();
  }
  if ((coin = v->tbVideo.Get())) {
    engine::Ref<TimerButton> coinRef(coin);
    ComponentUtilExt::PlayObjectAnimation(this, &coin->gameObject(), "game_dialog_video_appear", [self, coinRef] {
      TimerButton* button = coinRef.Get();
      if (!self || !button || !button->gameObject().ActiveInHierarchy() || !button->anim || !button->activatingAnimClip)
        return;
      // The clip player can only play clips it holds, so the stored copy is added first when it
      // has none of that name.
      if (!button->anim->GetClip(button->activatingAnimClip->name)) button->anim->AddClip(*button->activatingAnimClip);
      button->anim->Play(button->activatingAnimClip->name);
    });
  }
  // With the tutorial step still open, `done` waits for the free-hint button to finish appearing;
  // otherwise it runs without that wait.
  if (!stepDone)
    while (self && self->waitFreeHintVideoAnim) co_await engine::NextFrame{};
  if (done) done();
}

// Unlocking and rewarding are separate: a failed or closed video of this slot only gives touch
// back, while the hint comes from the VideoRefresh event carrying the free-hint key.
void PuzzleGameDialog::ListenFreeHintVideo() {
  engine::Ref<PuzzleGameDialog> self(this);
  const std::optional<RvSlot> slot = VideoMgr::SlotOf(kFreeHintKey);
  GetEventComp()->Listen<GameEvents::OnShowRvFailed>([self, slot](GameEvents::OnShowRvFailed& e) {
    if (PuzzleGameDialog* d = self.Get(); d && e.Slot == slot) d->SetTouchEnabled(true, kFreeHintLock);
  });
  GetEventComp()->Listen<GameEvents::OnRewardedVideoAdClosed>([self, slot](GameEvents::OnRewardedVideoAdClosed& e) {
    if (PuzzleGameDialog* d = self.Get(); d && e.Slot == slot) d->SetTouchEnabled(true, kFreeHintLock);
  });
  GetEventComp()->Listen<GameEvents::VideoRefresh>([self](GameEvents::VideoRefresh& e) {
    if (PuzzleGameDialog* d = self.Get(); d && e.VideoID == kFreeHintKey) d->OnFreeHintVideoRewarded();
  });
}

// Asks for a single target and hands it to the outcomes object, which runs the hint routine with
// the button as its starting point. The button is disabled first, so it takes no further click
// while the hint is under way.
void PuzzleGameDialog::OnFreeHintVideoRewarded() {
  PuzzleGameView* v = view.Get();
  if (!v || !v->btnFreeHintVideo || !gameData) return;
  v->btnFreeHintVideo->SetInteractable(false);
  Ports::Tracking().LogEvent({"watch_video", {{"videoType", std::string("video_hint")}}});
  std::vector<HintTarget> targets = gameData->FindHintTarget(1);
  PuzzleGameOutcomes* o = outcomes.Get();
  if (targets.empty() || !o) return;  // the watch is spent, nothing is left to hint
  engine::Ref<PuzzleGameDialog> self(this);
  // Passed to the routine as a callback, so hiding the button is left to it; the Ref covers a
  // screen closed in between.
  auto hide = [self] {
    if (PuzzleGameDialog* d = self.Get()) d->HideFreeHintVideo();
  };
  engine::Ref<engine::Transform> from(&v->btnFreeHintVideo->transform());
  o->StartRoutine(o->ProcessRandomHint(kFreeHintDelay, from, targets.front(), hide,
                                       PuzzleGameOutcomes::HintFlyObject::Default(*o))
                      .Named("ProcessRandomHint"));
}

// Does nothing once the holder is inactive, so later calls after the button has gone are harmless.
void PuzzleGameDialog::HideFreeHintVideo() {
  PuzzleGameView* v = view.Get();
  engine::GameObject* holder = FreeHintHolder(v);
  if (!holder || !v->btnFreeHintVideo->gameObject().ActiveInHierarchy()) return;
  v->btnFreeHintVideo->SetInteractable(false);
  engine::Ref<engine::GameObject> holderRef(holder);
  engine::Ref<PuzzleGameDialog> self(this);
  // The holder is switched off only after the clip, since an inactive object would not show it.
  ComponentUtilExt::PlayObjectAnimation(this, holder, "game_dialog_hintVideo_disappear", [self, holderRef] {
    if (engine::GameObject* h = holderRef.Get(); self && h) h->SetActive(false);
  });
}
