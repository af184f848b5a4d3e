#include "foundation/core/looped_callback.h"

#include "engine/core/game_object.h"

namespace foundation {

engine::Routine RepeatEvery(engine::Ref<engine::Component> timer, const float* interval, const bool* stop,
                            std::function<bool()> action) {
  // `interval` and `stop` live in the timer component, which outlives this routine (its host).
  if (*stop) {
    engine::Destroy(timer.Get());
    co_return;
  }
  for (;;) {
    if (*interval > 0) co_await engine::WaitRealSeconds{*interval};
    else co_await engine::NextFrame{};
    if (!timer) co_return;
    if (*stop || (action && action())) {
      engine::Destroy(timer.Get());
      co_return;
    }
  }
}

}  // namespace foundation

void LoopedCallback::ScheduleTimedCallback(float interval, std::function<bool()> action) {
  mTimeInterval = interval;
  mAction = std::move(action);
  mStop = false;
  StopAllRoutines();
  StartRoutine(foundation::RepeatEvery(this, &mTimeInterval, &mStop, mAction).Named("LoopedCallback"));
}

LoopedCallback* VTimerManager::ScheduleTimedCallback(float interval, std::function<bool()> action) {
  auto* timer = Create<LoopedCallback>();
  timer->ScheduleTimedCallback(interval, std::move(action));
  return timer;
}

namespace KivSDK {

void LoopedCallback::ScheduleTimedCallback(float interval, std::function<bool()> action) {
  mTimeInterval = interval;
  mAction = std::move(action);
  mStop = false;
}

void LoopedCallback::OnStart() {
  StartRoutine(foundation::RepeatEvery(this, &mTimeInterval, &mStop, mAction).Named("KivSDK.LoopedCallback"));
}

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
  return ScheduleTimedCallback(0, [action = std::move(action)] {
    if (action) action();
    return true;
  });
}

}  // namespace KivSDK
