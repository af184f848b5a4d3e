// Repeat timers on real time: the function is called every interval until it answers true (finished)
// or the timer is stopped; then the timer component removes itself. They keep running at time scale 0.
// LoopedCallback starts counting when scheduled; KivSDK::LoopedCallback when its component first runs.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "foundation/core/singleton.h"

namespace foundation {
// What both timer kinds hold and how they repeat.
class RepeatTimer : public engine::Component {
 public:
  void Stop() { mStop = true; }

  float mTimeInterval = 0;
  std::function<bool()> mAction;
  bool mStop = false;

 protected:
  void Store(float interval, std::function<bool()> action);
  void StartRepeating(const char* name);
};
}  // namespace foundation

class LoopedCallback : public foundation::RepeatTimer {
 public:
  void ScheduleTimedCallback(float interval, std::function<bool()> action);
};

class VTimerManager : public Singleton<VTimerManager> {
 public:
  LoopedCallback* ScheduleTimedCallback(float interval, std::function<bool()> action);
};

namespace KivSDK {

class LoopedCallback : public foundation::RepeatTimer {
 public:
  void ScheduleTimedCallback(float interval, std::function<bool()> action);
  bool IsRunning() const { return !mStop; }
  void OnStart() override;
};

class VTimerManager : public Singleton<VTimerManager> {
 public:
  LoopedCallback* ScheduleTimedCallback(float interval, std::function<bool()> action);
  static LoopedCallback* ScheduleTimedCallback(engine::GameObject& object, float interval,
                                               std::function<bool()> action);
  // Runs the action once, one frame after the timer component starts.
  LoopedCallback* ScheduleCallback(std::function<void()> action);
};

}  // namespace KivSDK
