// The tasks every tree may use: waits, variable setters, the event check and the usual decorators.
#pragma once

#include <string>

#include "engine/bt/task.h"

namespace engine::bt {

// Success after `seconds`, or after a time drawn in [randomMin, randomMax] at each start when
// randomMax > 0.
class Wait final : public Action {
 public:
  void DescribeSettings(SettingBinder& b) override;
  void OnStart(TaskContext& ctx) override;
  TaskStatus OnUpdate(TaskContext& ctx) override;

  Setting<float> seconds{1.f}, randomMin{0.f}, randomMax{0.f};

 private:
  float left_ = 0;
};

// Takes the latched event `eventName`, storing its arguments in the bound variables; failure when none waits.
class EventReceived final : public Conditional {
 public:
  void DescribeSettings(SettingBinder& b) override;
  TaskStatus OnUpdate(TaskContext& ctx) override;

  std::string eventName;
  Setting<Vector3> storeArg1;
  Setting<float> storeArg2;
};

template <class T>
class SetVariable final : public Action {
 public:
  void DescribeSettings(SettingBinder& b) override;
  TaskStatus OnUpdate(TaskContext& ctx) override {
    target.Set(ctx.variables, value.Get(ctx.variables));
    return TaskStatus::Success;
  }
  Setting<T> target, value;
};

// Runs for ever: a branch that only a parent (a race, a timeout, a higher priority) ends.
class Idle final : public Action {
 public:
  TaskStatus OnUpdate(TaskContext&) override { return TaskStatus::Running; }
};

class Inverter final : public Decorator {
 public:
  TaskStatus Decorate(TaskContext&, TaskStatus s) override;
};

// Runs its child `count` times (-1: for ever); with endOnFailure a failing child ends it.
class Repeater final : public Decorator {
 public:
  void DescribeSettings(SettingBinder& b) override;
  void OnStart(TaskContext&) override { done_ = 0; }
  bool CanExecute(TaskContext&) override { return count < 0 || done_ < count; }
  void OnChildExecuted(TaskContext&, TaskStatus) override { ++done_; }
  TaskStatus Decorate(TaskContext&, TaskStatus s) override;

  int count = -1;
  Setting<bool> endOnFailure{false};

 private:
  int done_ = 0;
};

// Ends its running child after `seconds`, reporting `succeed` as success or failure.
class Timeout final : public Decorator {
 public:
  void DescribeSettings(SettingBinder& b) override;
  void OnStart(TaskContext&) override { elapsed_ = 0; }
  TaskStatus Decorate(TaskContext& ctx, TaskStatus s) override;

  Setting<float> seconds{1.f};
  Setting<bool> succeed{true};

 private:
  float elapsed_ = 0;
};

}  // namespace engine::bt
