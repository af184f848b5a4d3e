/*
 * Drives a button between a waiting and an available look from a function that returns the seconds
 * left. Init stores that function and calls Refresh, which switches the look when the status
 * changes and starts a routine that calls Refresh again each frame until the time is up. Reaching
 * the available state ends that routine and may start a second one that plays the activating clip.
 * The routines hold a Ref and look the button up again after each wait, because it may be
 * destroyed in between.
 */
#include "ui/widgets/timer_button.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "ui/widgets/localized_text.h"
#include "ui/widgets/time_span_format.h"

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

bool HasTimeLeft(TimeSpan sp) { return sp.count() > 0; }

}  // namespace

void TimerButton::Init(std::function<float()> cdTimer, std::function<void()> disableOnClick,
                       std::function<void()> enableOnClick, std::function<void(bool)> stateOnChange) {
  // Zero matches neither Waiting nor Available, so the Refresh below applies the whole look even
  // if the button was already in that state.
  _status = 0;
  // Kept empty during the first Refresh, so the new callback hears only of later changes.
  _stateOnChange = nullptr;
  countdownTimer = std::move(cdTimer);
  Refresh(widgets::TimeSpanFromSeconds(countdownTimer ? countdownTimer() : 0.f));
  _stateOnChange = std::move(stateOnChange);
  // The click listener is added once. A later Init replaces the timer and the state callback but
  // adds no second listener, which would run the action twice per tap.
  if (!_init && button) {
    disableOnClick_ = std::move(disableOnClick);
    enableOnClick_ = std::move(enableOnClick);
    engine::Ref<TimerButton> self = this;  // the button may sit on another object and outlive this one
    button->AddClickListener([self] {
      if (TimerButton* t = self.Get()) t->OnClicked();
    });
    _init = true;
  }
}

void TimerButton::OnClicked() {
  // Decided by the span of the last Refresh, not by asking the countdown function again.
  const std::function<void()>& action = HasTimeLeft(timer) ? disableOnClick_ : enableOnClick_;
  if (action) action();
}

void TimerButton::Refresh(TimeSpan sp) {
  timer = sp;
  int status = HasTimeLeft(sp) ? Waiting : Available;
  // Comes before the early return because the text must change on each call while the status stays
  // the same.
  if (status == Waiting) WriteCountdown();
  if (status == _status) return;
  _status = status;
  bool pair = icons.size() == 2;
  if (status == Waiting) {
    if (engine::GameObject* o = rootNormal.Get()) o->SetActive(false);
    if (engine::GameObject* o = rootTimer.Get()) o->SetActive(true);
    if (imgIcon && pair) imgIcon->SetSprite(icons[0]);
    // The handle check keeps repeated changes from starting a second update routine.
    if (!_updateFlag.IsRunning() && gameObject().ActiveSelf())
      _updateFlag = StartRoutine(UpdateRoutine(this).Named("TimerButton.Update"));
    if (anim) anim->Stop();
  } else {
    if (engine::GameObject* o = rootTimer.Get()) o->SetActive(false);
    if (engine::GameObject* o = rootNormal.Get()) o->SetActive(true);
    if (engine::Text* t = txtTimer.Get()) widgets::SetLocalizedText(*t, TID);
    if (imgIcon && pair) imgIcon->SetSprite(icons[1]);
    StopUpdateRoutine();
    if (anim && activatingAnimClip) {
      // The clip is added only when the player has none of that name, so later activations reuse
      // it.
      if (!anim->GetClip(activatingAnimClip->name)) anim->AddClip(*activatingAnimClip);
      if (gameObject().ActiveInHierarchy())
        StartRoutine(ActivatingRoutine(this, activatingAnimClip->name).Named("TimerButton.Activating"));
    }
  }
  if (imgIcon) imgIcon->SetNativeSize();
  if (_stateOnChange) _stateOnChange(_status == Available);
}

void TimerButton::WriteCountdown() {
  engine::Text* label = txtTimer.Get();
  if (!label) return;
  int64_t ticks = timer.count();
  int64_t totalSeconds = ticks / kTicksPerSecond;
  int days = static_cast<int>(totalSeconds / 86400);
  int hours = static_cast<int>(totalSeconds / 3600 % 24);
  int minutes = static_cast<int>(totalSeconds / 60 % 60);
  int seconds = static_cast<int>(totalSeconds % 60);
  // From two days on the text takes days, hours and minutes. Between one and two days it takes
  // total hours: 90000 seconds gives 25, 0, 0. Below one day TimeFormat is used.
  if (days >= 2) {
    widgets::SetLocalizedTextFormats(*label, "TID_CODE_LEFTTIME_DAY", days, hours, minutes);
  } else if (days >= 1) {
    widgets::SetLocalizedTextFormats(*label, "TID_CODE_LEFTTIME_HOUR", static_cast<int>(totalSeconds / 3600),
                                     minutes, seconds);
  } else {
    widgets::SetPlainText(*label, widgets::FormatTimeSpan(timer, TimeFormat));
  }
}

void TimerButton::StopUpdateRoutine() {
  // The update routine itself ends by returning; only a routine stopped from outside is stopped here.
  if (!inUpdateRoutine_ && _updateFlag) _updateFlag.Stop();
  _updateFlag = {};
}

void TimerButton::OnDisabled() {
  StopUpdateRoutine();
  // Makes the next Refresh count as a change, so it sets the look again and can restart the update
  // routine stopped here.
  _status = 0;
}

engine::Routine TimerButton::UpdateRoutine(engine::Ref<TimerButton> self) {
  while (true) {
    co_await engine::NextFrame{};
    TimerButton* button = self.Get();
    if (!button) co_return;
    TimeSpan left = widgets::TimeSpanFromSeconds(button->countdownTimer ? button->countdownTimer() : 0.f);
    // Tells StopUpdateRoutine that the call comes from inside this routine, which must not stop
    // itself while it is running.
    button->inUpdateRoutine_ = true;
    button->Refresh(left);
    button->inUpdateRoutine_ = false;
    if (!HasTimeLeft(left)) {
      // Refresh returns early when the status has not changed, so the handle is cleared here as
      // well; a stale one could block the next start.
      button->_updateFlag = {};
      co_return;
    }
  }
}

// Lets whatever is playing finish before the activating clip takes over. The clip name is passed
// by value, as the routine outlives the call that started it.
engine::Routine TimerButton::ActivatingRoutine(engine::Ref<TimerButton> self, std::string clip) {
  while (self && self->anim && self->anim->IsPlaying()) co_await engine::NextFrame{};
  TimerButton* button = self.Get();
  if (!button || !button->anim) co_return;
  engine::Animation& player = *button->anim;
  player.SetDefaultClip(clip);
  const engine::AnimationClip* found = player.GetClip(clip);
  if (!found) co_return;
  // A looping clip needs a single Play; any other is replayed by RepeatRoutine.
  if (found->loop) {
    player.Play(clip);
  } else if (!player.IsPlaying(clip)) {
    button->StartRoutine(RepeatRoutine(self, clip).Named("TimerButton.Repeat"));
  }
}

engine::Routine TimerButton::RepeatRoutine(engine::Ref<TimerButton> self, std::string clip) {
  // Status is checked before each pass, so going back to waiting or being disabled ends the
  // repeats once the current wait is over.
  while (self && self->_status == Available && self->anim) {
    self->anim->Play(clip);
    const engine::AnimationClip* found = self->anim->GetClip(clip);
    double length = found ? found->length : 0;
    co_await engine::WaitSeconds{length};
  }
}
