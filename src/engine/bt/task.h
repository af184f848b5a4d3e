// A behaviour-tree task: the unit a tree definition names by its registered type. Each tree instance
// makes its own task objects, so a task's fields are that instance's working state. Settings are
// declared once in DescribeSettings and filled from the definition (a literal or a bound variable).
// Depends on nothing of the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bt/variables.h"
#include "engine/core/math.h"

namespace engine::bt {

enum class TaskStatus : uint8_t { Inactive, Failure, Success, Running };
enum class TaskKind : uint8_t { Action, Conditional, Composite, Decorator };

class BehaviorTree;
class SettingBinder;

// What a task's steps can reach of the tree that runs it.
struct TaskContext {
  BehaviorTree& tree;
  VariableSet& variables;
  float deltaTime = 0;
  // A uniform float in [min, max] and a uniform int in [min, max) (min when max <= min), from the tree's
  // seeded generator.
  float RandomRange(float min, float max) const;
  int RandomRange(int min, int max) const;
};

// A setting that holds a literal or names one of the tree's variables.
template <class T>
class Setting {
 public:
  Setting() = default;
  explicit Setting(T literal) : literal_(std::move(literal)) {}
  T Get(const VariableSet& vars) const {
    if (slot_ < 0) return literal_;
    const T* v = vars.Read<T>(slot_);
    return v ? *v : literal_;
  }
  // Writes the bound variable; a literal setting takes the value for this instance only.
  void Set(VariableSet& vars, T value) {
    if (slot_ >= 0) vars.Write<T>(slot_, std::move(value));
    else literal_ = std::move(value);
  }
  bool IsBound() const { return slot_ >= 0; }
  int Slot() const { return slot_; }

 private:
  friend class SettingBinder;
  T literal_{};
  int slot_ = -1;
};

class Task {
 public:
  virtual ~Task() = default;
  virtual TaskKind Kind() const = 0;
  // Names and kinds of the settings a definition may give; called on every new task object.
  virtual void DescribeSettings(SettingBinder& binder) {}

  // Steps: OnStart each time the tree enters the task, OnUpdate each tick it runs (Success when not
  // overridden), OnEnd whenever it stops: finished, aborted, stopped or restarted.
  virtual void OnStart(TaskContext& ctx) {}
  virtual TaskStatus OnUpdate(TaskContext& ctx) { return TaskStatus::Success; }
  virtual void OnEnd(TaskContext& ctx) {}
};

class Action : public Task {
 public:
  TaskKind Kind() const final { return TaskKind::Action; }
};

class Conditional : public Task {
 public:
  TaskKind Kind() const final { return TaskKind::Conditional; }
};

// One child. Entry with CanExecute false reports Decorate(Inactive); while the child runs the report is
// Decorate(Running); when it ends with s, r = Decorate(s), OnChildExecuted(s), and the child runs again
// while CanExecute holds and r is Running.
class Decorator : public Task {
 public:
  TaskKind Kind() const final { return TaskKind::Decorator; }
  virtual bool CanExecute(TaskContext& ctx) { return true; }
  virtual void OnChildExecuted(TaskContext& ctx, TaskStatus childStatus) {}
  virtual TaskStatus Decorate(TaskContext& ctx, TaskStatus status) { return status; }
};

// The composites are the runtime's own; a definition picks one by its type name.
class Composite : public Task {
 public:
  enum class Order : uint8_t { Sequence, Selector, PrioritySelector, Race, RandomSelector };
  explicit Composite(Order order) : order_(order) {}
  TaskKind Kind() const final { return TaskKind::Composite; }
  Order GetOrder() const { return order_; }

 private:
  Order order_;
};

}  // namespace engine::bt
