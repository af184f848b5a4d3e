/*
 * Runs the repeat loop behind both timer kinds: a routine on the timer component waits, calls the
 * function and destroys the component when the loop ends. Store only fills the fields and
 * StartRepeating starts the loop from them, so Store has to come first. The global LoopedCallback
 * does both when scheduled, while the KivSDK one leaves the start to OnStart.
 */
#include "foundation/core/looped_callback.h"

#include "engine/core/game_object.h"

namespace foundation {
namespace {
// The timer hosts this routine, so it outlives every step; the action is copied so that a
// replacement during a call does not pull it from under itself.
engine::Routine RepeatEvery(RepeatTimer* timer, std::function<bool()> action) {
  // Catches a Stop() made before the first step, so the function is not called even once.
  if (timer->mStop) {
    engine::Destroy(timer);
    co_return;
  }
  for (;;) {
    if (timer->mTimeInterval > 0) co_await engine::WaitRealSeconds{timer->mTimeInterval};
    else co_await engine::NextFrame{};
    // The flag is tested before the call, so a timer stopped during its wait ends without calling
    // again. An empty function never answers true and loops until Stop().
    if (timer->mStop || (action && action())) {
      engine::Destroy(timer);
      co_return;
    }
  }
}
}  // namespace

void RepeatTimer::Store(float interval, std::function<bool()> action) {
  mTimeInterval = interval;
  mAction = std::move(action);
  mStop = false;
}

void RepeatTimer::StartRepeating(const char* name) {
  // Ends the loop of an earlier schedule, so a timer scheduled again does not run two.
  StopAllRoutines();
  StartRoutine(RepeatEvery(this, mAction).Named(name));
}

}  // namespace foundation

void LoopedCallback::ScheduleTimedCallback(float interval, std::function<bool()> action) {
  Store(interval, std::move(action));
  StartRepeating("LoopedCallback");
}

LoopedCallback* VTimerManager::ScheduleTimedCallback(float interval, std::function<bool()> action) {
  auto* timer = Create<LoopedCallback>();
  timer->ScheduleTimedCallback(interval, std::move(action));
  return timer;
}

namespace KivSDK {

void LoopedCallback::ScheduleTimedCallback(float interval, std::function<bool()> action) {
  Store(interval, std::move(action));
}

void LoopedCallback::OnStart() { StartRepeating("KivSDK.LoopedCallback"); }

LoopedCallback* VTimerManager::ScheduleTimedCallback(float interval, std::function<bool()> action) {
  return ScheduleTimedCallback(gameObject(), interval, std::move(action));
}

LoopedCallback* VTimerManager::ScheduleTimedCallback(engine::GameObject& object, float interval,
                                                     std::function<bool()> action) {
  auto* timer = object.AddComponent<LoopedCallback>();
  timer->ScheduleTimedCallback(interval, std::move(action));
  return timer;
}

LoopedCallback* VTimerManager::ScheduleCallback(std::function<void()> action) {
  // Interval 0 selects the one-frame wait, and answering true ends the loop after the first call.
  return ScheduleTimedCallback(0, [action = std::move(action)] {
    if (action) action();
    return true;
  });
}

}  // namespace KivSDK
