/*
 * Plays named clips and ties other work to their timing: an endless idle loop, a pollable wait,
 * callbacks by index, an appear-move-disappear chain, and show and hide for attachable elements.
 * Most of this work finishes after the starting call has returned, so deferred steps take copies
 * of their arguments and often hold weak references that are checked again before use. Clip
 * lengths, not signals from the player, decide when the idle loop, the wait and the element
 * callbacks go on. Where a clip or player is absent, the flow generally continues at once instead
 * of stalling.
 */
#include "ui/widgets/clip_helpers.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/toolbox/format.h"

void AutoIdleAnimation::OnStart() {
  if (!anim) anim = GetComponent<engine::Animation>();
  // The loop starts only when the default clip is named and really exists on the player.
  if (engine::Animation* a = anim.Get(); a && !a->DefaultClip().empty() && a->GetClip(a->DefaultClip()))
    StartRoutine(Idle(this).Named("AutoIdleAnimation"));
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!animator) return;
  // The idle loop is already running here, so a missing hook costs only the stop on state entry,
  // not the idle clip itself.
  if (!stateHandler) {
    engine::Log::Error("[AutoIdleAnimation] " + gameObject().Path() + " needs its animator's state hook");
    return;
  }
  engine::Ref<AutoIdleAnimation> self = this;
  // The handler may outlive this component, hence the reference that is checked on each call. Stop
  // ends the current playback only; the loop in Idle goes on and plays the default clip again
  // after its pending wait.
  stateHandler->onStateEnter.Subscribe([self](engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (AutoIdleAnimation* idle = self.Get())
      if (engine::Animation* a = idle->anim.Get()) a->Stop();
  });
}

engine::Routine AutoIdleAnimation::Idle(engine::Ref<AutoIdleAnimation> self) {
  co_await engine::WaitSeconds{self->startWaitTime};
  // Checked again after each wait, since the component or its player may have been destroyed in
  // the meantime; that is how the loop ends.
  while (self && self->anim) {
    engine::Animation& a = *self->anim;
    std::string clip = a.DefaultClip();
    const engine::AnimationClip* found = a.GetClip(clip);
    double length = found ? found->length : 0;
    a.Play(clip);
    // A clip of 1.5 s is replayed after 1.51 s. The extra 0.01 also keeps a missing clip, with
    // length 0, from looping without ever yielding.
    co_await engine::WaitSeconds{length + 0.01};
  }
}

void AnimationHelper::Play() {
  if (engine::Animation* a = _animation.Get()) a->Play(clipName);
}

void AnimationHelper::PlayClip(const std::string& clip) {
  if (engine::Animation* a = _animation.Get(); a && !clip.empty()) a->Play(clip);
}

WaitForPlayAnimation::WaitForPlayAnimation(engine::Animation* a, std::string name)
    : animation(a), animationName(std::move(name)) {}

bool WaitForPlayAnimation::IsDone() {
  // A negative startTime means not yet started, so the clip begins at the first poll and not at
  // construction. Without a clip the length is 0 and this and later polls report done.
  if (startTime < 0) {
    engine::Animation* a = animation.Get();
    const engine::AnimationClip* clip =
        a ? a->GetClip(animationName.empty() ? a->DefaultClip() : animationName) : nullptr;
    if (!clip) {
      animationLenght = 0;
      startTime = engine::Time::GameTime();
      return true;
    }
    animationLenght = clip->length;
    startTime = engine::Time::GameTime();
    a->Play(animationName.empty() ? a->DefaultClip() : animationName);
    engine::Log::Info("Play animation" + animationName + Format("{0}", animationLenght));
  }
  return engine::Time::GameTime() - startTime >= animationLenght;
}

float WaitForPlayAnimation::Progress() {
  // Returns 0 before the first poll and for a missing clip, which also avoids dividing by zero.
  // The result is not capped: 3 s into a 2 s clip it is 1.5.
  if (animationLenght <= 0 || startTime < 0) return 0;
  return static_cast<float>((engine::Time::GameTime() - startTime) / animationLenght);
}

void VAnimationEvent::LinkEvent(int index) {
  if (index < 0 || index >= static_cast<int>(callbackList.size())) return;
  // Empty entries are skipped because calling an empty std::function throws.
  if (const std::function<void()>& call = callbackList[index]) call();
}

void VAnimCallDeliver::CallByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_events.size())) return;
  if (const std::function<void()>& call = _events[index]) call();
}

void ShowMoveShowObject::FullMoveAnime(engine::Vector3 target, float moveDuration, std::function<void()> beforeMove,
                                       std::function<void()> moved, float fxDuration, std::function<void()> callback) {
  // Everything is captured by value, as the appear clip may end long after this call's arguments
  // are gone.
  auto next = [this, target, moveDuration, beforeMove, moved, fxDuration, callback] {
    Move(target, moveDuration, beforeMove, moved, fxDuration, callback);
  };
  if (engine::Animation* a = anime.Get())
    ComponentUtilExt::PlayAnimation(this, *a, appearAnimName, next);
  else
    next();
}

// Builds the steps in playing order. With moveDuration 0.5 and fxDuration 1, moved runs at 0.5 s
// along with the start of the disappear clip, and callback at 1.5 s. Without a moveTarget the
// tween is left out and moved follows beforeMove directly.
void ShowMoveShowObject::Move(engine::Vector3 target, float moveDuration, std::function<void()> beforeMove,
                              std::function<void()> moved, float fxDuration, std::function<void()> callback) {
  engine::Sequence seq = engine::Tweens::CreateSequence(this);
  if (beforeMove) seq.AppendCallback(beforeMove);
  if (engine::Transform* t = moveTarget.Get()) seq.Append(engine::Tweens::Move(*t, target, moveDuration));
  engine::Ref<ShowMoveShowObject> self = this;
  seq.AppendCallback([self, moved] {
    if (ShowMoveShowObject* s = self.Get())
      if (engine::Animation* a = s->anime.Get()) a->Play(s->disappearAnimName);
    if (moved) moved();
  });
  if (fxDuration > 0) seq.AppendInterval(fxDuration);
  if (callback) seq.AppendCallback(callback);
}

void AttachableElementBase::Attach(engine::GameObject& parent) {
  gameObject().SetParent(&parent, false);
  // The reset comes after the reparenting because local values are relative to the new parent.
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalScale({1, 1, 1});
  if (auto* rect = rectTransform()) rect->SetAnchoredPosition({0, 0});
}

void AttachableElementBase::Detach() {
  gameObject().SetParent(nullptr, true);
  engine::Destroy(this);
}

float AttachableElementBase::Show(float delay, std::function<void()> callback) {
  return PlayElementClip(ShowAnimationName(), true, delay, std::move(callback));
}

float AttachableElementBase::Hide(float delay, std::function<void()> callback) {
  return PlayElementClip(HideAnimationName(), false, delay, std::move(callback));
}

// Returns the clip's length without the delay: a 1 s clip with delay 0.5 returns 1, yet its
// callback runs at 1.5 s. With nothing to play, the callback runs inside this call and the delay
// is ignored.
float AttachableElementBase::PlayElementClip(const std::string& name, bool hideUntilPlayed, float delay,
                                             std::function<void()> callback) {
  auto* a = GetComponent<engine::Animation>();
  const engine::AnimationClip* clip = a ? a->GetClip(name) : nullptr;
  if (!CanShowAnimation() || !clip) {
    if (callback) callback();
    return 0;
  }
  float length = clip->length;
  if (delay <= 0) {
    a->Play(name);
  } else {
    // Show keeps the object out of sight until its clip starts; Hide leaves it visible during the
    // delay.
    if (hideUntilPlayed) gameObject().SetActive(false);
    // The object may be hidden meanwhile, so the delayed play runs on the parent's host when there is one.
    engine::Ref<AttachableElementBase> self = this;
    engine::Component* host = this;
    if (hideUntilPlayed && gameObject().Parent()) host = &gameObject().Parent()->transform();
    ComponentUtilExt::Delay(host, delay, [self, name] {
      AttachableElementBase* element = self.Get();
      if (!element) return;
      element->gameObject().SetActive(true);
      if (auto* player = element->GetComponent<engine::Animation>()) player->Play(name);
    });
  }
  if (callback) {
    engine::Component* host = this;
    // Follows the same host rule as the delayed play, so that hiding the object does not hold up
    // the callback. A negative delay counts as 0.
    if (hideUntilPlayed && delay > 0 && gameObject().Parent()) host = &gameObject().Parent()->transform();
    ComponentUtilExt::Delay(host, length + std::max(0.f, delay), std::move(callback));
  }
  return length;
}
