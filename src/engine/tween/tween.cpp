/*
 * Moves a tween along its own timeline and gives callers weak handles to it. Goto is the centre:
 * it turns a position after the delay into a loop number and a progress, then applies the eased
 * value or, for a sequence, calls Goto on the items in turn, so nested timelines follow the same
 * path. Goto does not touch `elapsed`, which belongs to whoever drives the tween. Kill may go to
 * the end first and then closes the state for good, after which Goto and the handle's setters do
 * nothing.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {
// A callback takes no time. A tween placed at 1 with delay 0.5 and two loops of 2 s ends at 5.5.
double ItemEnd(const TweenState::Item& item) {
  return item.tween ? item.start + item.tween->delay + item.tween->Total() : item.start;
}
}  // namespace

void TweenState::Goto(double position) {
  if (killed) return;
  // Setup waits for the first move, so start values are read once the delay is over, and settings
  // such as `relative` can still be changed after creation.
  if (!started) {
    started = true;
    if (setup && TargetAlive()) setup();
    if (onStart) onStart();
  }
  position = std::max(0.0, position);
  bool reachedEnd = !Infinite() && position >= Total() - 1e-9;
  int loop = 0;
  double local = 0;  // time inside the loop
  // With no duration there is nothing to divide by: the tween goes straight to its last loop at
  // progress 1, and a finite one completes on this first call.
  if (duration <= 0) {
    loop = std::max(0, loops - 1);
    local = 0;
  } else if (reachedEnd) {
    // The end is pinned to the last loop. With duration 2 and 3 loops, position 5 gives loop 2 at
    // 1 s, but at 6 the division below would give loop 3 at 0 s and show the start value.
    loop = loops - 1;
    local = duration;
  } else {
    loop = static_cast<int>(std::floor(position / duration));
    local = position - loop * duration;
  }
  bool newLoop = loop != lastLoop;
  // Fires once for each loop boundary passed, so a long frame that jumps from loop 0 to loop 3
  // fires three times. The final loop is reported further down, on completion.
  if (onStepComplete)
    for (int l = lastLoop; l < loop; ++l) onStepComplete();
  lastLoop = loop;
  double t = duration > 0 ? local / duration : 1;
  // Odd loops run backwards, so a yoyo with an even number of loops finishes on its start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  // A sequence gets plain time with no easing, since its items apply their own.
  if (isSequence) ApplySequence(t * duration, newLoop);
  else if (apply && TargetAlive()) apply(Evaluate(ease, static_cast<float>(t)));
  if (onUpdate) onUpdate();
  if (reachedEnd && !complete) {
    if (onStepComplete && loops > 0) onStepComplete();
    // Set before the callback, so a Kill(true) made inside it does not jump to the end a second
    // time.
    complete = true;
    if (onComplete) onComplete();
  }
}

void TweenState::RewindItems() {
  // Replaying the timeline: rewind in reverse so the earliest start values win.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    it->fired = false;
    // A tween that never started has not read its start values, so applying progress 0 would write
    // values it never took from the target.
    if (!it->tween || !it->tween->started) continue;
    it->tween->complete = false;
    it->tween->lastLoop = 0;
    if (it->tween->apply && it->tween->TargetAlive()) it->tween->apply(0);
  }
}

void TweenState::ApplySequence(double time, bool newLoop) {
  if (newLoop) RewindItems();
  for (size_t i = 0; i < items.size(); ++i) {
    // Callbacks may kill the sequence; items are reached by index because they may not change shape.
    Item& item = items[i];
    if (killed) return;
    if (!item.tween) {
      if (!item.fired && time >= item.start - 1e-9) {
        item.fired = true;
        if (item.callback) item.callback();
      }
      continue;
    }
    // The child's delay is taken off here, as Goto expects. A child placed at 2 with delay 0.5 is
    // at 0.5 when the sequence is at 3.
    double local = time - item.start - item.tween->delay;
    // A finished child is left alone until RewindItems clears its `complete` flag, so it does not
    // overwrite what later items set on the same target.
    if (local < -1e-9 || item.tween->complete) continue;
    item.tween->Goto(std::min(local, item.tween->Total()));
  }
}

void TweenState::Kill(bool completeFirst) {
  if (killed) return;
  if (completeFirst && !complete) {
    if (Infinite()) {
      // No end to jump to: finish the current loop instead.
      double loopEnd = duration * (lastLoop + 1);
      // Just short of the boundary: with duration 2 and lastLoop 3, position 8 would already be
      // the start of loop 4. The tween cannot complete by itself, so the flag and callback follow
      // by hand.
      Goto(loopEnd - 1e-7);
      complete = true;
      if (onComplete) onComplete();
    } else {
      Goto(Total());
    }
  }
  // Set after Goto, which ignores killed tweens, and before onKill, so that a Kill from that
  // callback returns at once.
  killed = true;
  if (onKill) onKill();
}

bool TweenHandle::IsActive() const {
  auto s = state_.lock();
  return s && !s->killed;
}

bool TweenHandle::IsPlaying() const {
  auto s = state_.lock();
  return s && !s->killed && s->playing && !s->complete;
}

bool TweenHandle::IsComplete() const {
  auto s = state_.lock();
  return s && s->complete;
}

float TweenHandle::Duration() const {
  auto s = state_.lock();
  return s ? static_cast<float>(s->duration) : 0.f;
}

float TweenHandle::Elapsed() const {
  auto s = state_.lock();
  return s ? static_cast<float>(s->elapsed) : 0.f;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  return Edit([&](TweenState& s) { s.ease = ease; });
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  return Edit([&](TweenState& s) { s.delay = std::max(0.f, seconds); });
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  return Edit([&](TweenState& s) {
    // Zero loops would make Total() zero, so it counts as one; negative values repeat for ever.
    s.loops = loops == 0 ? 1 : loops;
    s.loopType = type;
  });
}
TweenHandle& TweenHandle::SetUnscaledTime(bool on) {
  return Edit([&](TweenState& s) { s.unscaledTime = on; });
}
TweenHandle& TweenHandle::SetRelative(bool on) {
  return Edit([&](TweenState& s) { s.relative = on; });
}
TweenHandle& TweenHandle::SetAutoKill(bool on) {
  return Edit([&](TweenState& s) { s.autoKill = on; });
}
TweenHandle& TweenHandle::OnStart(std::function<void()> f) {
  return Edit([&](TweenState& s) { s.onStart = std::move(f); });
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> f) {
  return Edit([&](TweenState& s) { s.onUpdate = std::move(f); });
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> f) {
  return Edit([&](TweenState& s) { s.onStepComplete = std::move(f); });
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
  return Edit([&](TweenState& s) { s.onComplete = std::move(f); });
}
TweenHandle& TweenHandle::OnKill(std::function<void()> f) {
  return Edit([&](TweenState& s) { s.onKill = std::move(f); });
}

void TweenHandle::Pause() {
  if (auto s = state_.lock()) s->playing = false;
}

void TweenHandle::Play() {
  if (auto s = state_.lock()) s->playing = true;
}

void TweenHandle::Restart() {
  auto s = state_.lock();
  if (!s || s->killed) return;
  if (s->started) {
    if (s->isSequence) s->RewindItems();  // finished items would otherwise keep their end values
    s->Goto(0);
  }
  // These resets come after Goto(0), which writes lastLoop itself. With `elapsed` at zero the
  // delay is waited out again.
  s->elapsed = 0;
  s->complete = false;
  s->lastLoop = 0;
  s->playing = true;
  for (auto& item : s->items) item.fired = false;
}

void TweenHandle::Complete() { Kill(true); }

void TweenHandle::Kill(bool complete) {
  if (auto s = state_.lock()) s->Kill(complete);
}

void Sequence::Place(double at, const TweenHandle& tween) {
  auto s = state_.lock();
  auto child = tween.State();
  if (!s || s->killed || !child) return;
  if (child->inSequence || child == s) {
    Log::Error("[Tween] a tween can be placed in one sequence only");
    return;
  }
  // From here the sequence owns and drives the child, and the manager passes over it. The child's
  // delay and loops are read now, so changing them later does not lengthen the sequence.
  child->inSequence = true;
  s->items.push_back({at, child, nullptr, false});
  s->duration = std::max(s->duration, ItemEnd(s->items.back()));
  lastStart_ = at;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (auto s = state_.lock()) Place(s->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  // lastStart_ follows each tween placed, by Insert too, and is 0 before the first.
  Place(lastStart_, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves; no item is added. After a 2 s tween and an interval of 0.5, the next
  // Append starts at 2.5.
  if (auto s = state_.lock(); s && !s->killed) s->duration += std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
  if (auto s = state_.lock()) InsertCallback(static_cast<float>(s->duration), std::move(f));
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) {
  Place(std::max(0.f, at), tween);
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
  auto s = state_.lock();
  if (!s || s->killed) return *this;
  s->items.push_back({std::max(0.0, static_cast<double>(at)), nullptr, std::move(f), false});
  s->duration = std::max(s->duration, s->items.back().start);
  return *this;
}

}  // namespace engine
