/*
 * Suspends routines and passes control between nested ones. Each wait records in the RoutineState
 * which coroutine stopped and what it waits for: a deadline, a predicate, an operation or another
 * routine. A nested routine borrows its parent's state, so one state describes the whole chain
 * through its innermost coroutine.
 */
#include "engine/routine/routine.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/routine/scheduler.h"

namespace engine {
namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

void SuspendAt(Routine::Handle h, WaitKind kind) {
  RoutineState& s = StateOf(h);
  // h may be nested several levels deep; resuming an outer coroutine instead would skip the rest
  // of the child's work.
  s.leaf = h;
  s.wait = kind;
  s.waitFrame = s.time->frameCount;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  // Without this check, self-assignment would destroy the frame and keep the dangling handle.
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
    name_ = std::move(o.name_);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  // The child has not started yet (initial_suspend holds it), so state and continuation are in
  // place before its first wait or its end needs them.
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  return child;  // run the child now; it hands control back when it ends
}

void Routine::NestedAwaiter::await_resume() const {
  // Thrown inside the parent, which may catch it; otherwise it lands in the parent's own promise
  // and climbs on.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

bool RoutineHandle::IsDone() const {
  auto s = state_.lock();
  return !s || s->finished;
}

void RoutineHandle::Stop() const {
  if (auto s = state_.lock()) Engine::Current().Routines().Stop(*s);
}

uint64_t RoutineHandle::Id() const {
  auto s = state_.lock();
  return s ? s->id : 0;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  auto s = target.lock();
  return !s || s->finished;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const noexcept {
  SuspendAt(h, WaitKind::Routine);
  StateOf(h).awaited = target;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { SuspendAt(h, WaitKind::NextFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  SuspendAt(h, WaitKind::GameTime);
  RoutineState& s = StateOf(h);
  // A wait of 0.5 begun at gameTime 10 is due at 10.5.
  s.waitUntil = s.time->gameTime + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  SuspendAt(h, WaitKind::RealTime);
  RoutineState& s = StateOf(h);
  s.waitUntil = s.time->sinceStartup + seconds;
}

void WaitUntil::Awaiter::await_suspend(Routine::Handle h) const noexcept {
  SuspendAt(h, WaitKind::Condition);
  StateOf(h).condition = wait->condition_;
}

void WaitFor::await_suspend(Routine::Handle h) const noexcept {
  SuspendAt(h, WaitKind::Operation);
  StateOf(h).operation = operation;
}


namespace {
Routine DelayedCall(double seconds, bool realTime, std::function<void()> action) {
  // StartRoutine runs up to the first wait, so even zero seconds needs one, or action would run
  // inside Delay itself.
  if (seconds <= 0) co_await NextFrame{};
  else if (realTime) co_await WaitRealSeconds{seconds};
  else co_await WaitSeconds{seconds};
  action();
}
}  // namespace

RoutineHandle Delay(Component& owner, double seconds, std::function<void()> action) {
  // Calling an empty function would throw, so no routine is started; the empty handle answers
  // done.
  if (!action) return {};
  return owner.StartRoutine(DelayedCall(seconds, false, std::move(action)).Named("Delay"));
}

RoutineHandle DelayReal(Component& owner, double seconds, std::function<void()> action) {
  if (!action) return {};
  return owner.StartRoutine(DelayedCall(seconds, true, std::move(action)).Named("DelayReal"));
}

}  // namespace engine
