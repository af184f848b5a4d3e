/*
 * Gives the stock tasks their settings, their run steps and the type names by which a definition
 * picks them. Settings are bound by name first; where a task keeps working state, OnStart resets
 * or draws it, and OnUpdate or Decorate then works from it. A decorator turns its child's status
 * into the one it reports, where Running also asks for another run of a child that has ended.
 */
#include "engine/bt/builtin_tasks.h"

#include "engine/bt/behavior_tree.h"
#include "engine/bt/setting_binder.h"
#include "engine/bt/task_registry.h"

namespace engine::bt {

void Wait::DescribeSettings(SettingBinder& b) {
  b.Float("seconds", seconds);
  b.Float("randomMin", randomMin);
  b.Float("randomMax", randomMax);
}

// The time is drawn or read once per start, so a bound variable that changes during the wait has
// no effect on it.
void Wait::OnStart(TaskContext& ctx) {
  const float hi = randomMax.Get(ctx.variables);
  left_ = hi > 0 ? ctx.RandomRange(randomMin.Get(ctx.variables), hi) : seconds.Get(ctx.variables);
}

TaskStatus Wait::OnUpdate(TaskContext& ctx) {
  left_ -= ctx.deltaTime;
  return left_ <= 0 ? TaskStatus::Success : TaskStatus::Running;
}

void EventReceived::DescribeSettings(SettingBinder& b) {
  b.String("eventName", eventName);
  b.Vector("storeArg1", storeArg1);
  b.Float("storeArg2", storeArg2);
}

TaskStatus EventReceived::OnUpdate(TaskContext& ctx) {
  EventArgs args;
  if (!ctx.tree.TakeEvent(eventName, args)) return TaskStatus::Failure;
  // An argument beyond args.count leaves its variable as it was, though the event is already taken
  // by then.
  if (args.count >= 1 && storeArg1.IsBound()) storeArg1.Set(ctx.variables, args.first);
  if (args.count >= 2 && storeArg2.IsBound()) storeArg2.Set(ctx.variables, args.second);
  return TaskStatus::Success;
}

template <>
void SetVariable<bool>::DescribeSettings(SettingBinder& b) {
  b.Bool("target", target);
  b.Bool("value", value);
}
template <>
void SetVariable<float>::DescribeSettings(SettingBinder& b) {
  b.Float("target", target);
  b.Float("value", value);
}
template <>
void SetVariable<Vector3>::DescribeSettings(SettingBinder& b) {
  b.Vector("target", target);
  b.Vector("value", value);
}

TaskStatus Inverter::Decorate(TaskContext&, TaskStatus s) {
  if (s == TaskStatus::Running) return s;
  return s == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
}

void Repeater::DescribeSettings(SettingBinder& b) {
  b.Int("count", count);
  b.Bool("endOnFailure", endOnFailure);
}

// Inactive means CanExecute refused the entry, as with a count of 0. Decorate runs before
// OnChildExecuted, so done_ still lacks the run that just ended: with count 3, the third end finds
// done_ at 2, and 2 + 1 >= 3 gives Success.
TaskStatus Repeater::Decorate(TaskContext& ctx, TaskStatus s) {
  if (s == TaskStatus::Inactive) return TaskStatus::Failure;
  if (s == TaskStatus::Failure && endOnFailure.Get(ctx.variables)) return TaskStatus::Failure;
  if (s == TaskStatus::Running) return s;
  // One more run is due unless this one was the last.
  return count >= 0 && done_ + 1 >= count ? TaskStatus::Success : TaskStatus::Running;
}

void Timeout::DescribeSettings(SettingBinder& b) {
  b.Float("seconds", seconds);
  b.Bool("succeed", succeed);
}

TaskStatus Timeout::Decorate(TaskContext& ctx, TaskStatus s) {
  if (s != TaskStatus::Running) return s == TaskStatus::Inactive ? TaskStatus::Failure : s;
  // Only ticks that leave the child running add time. With seconds 1 and ticks of 0.25, the fourth
  // such tick reaches 1 and ends it.
  elapsed_ += ctx.deltaTime;
  if (elapsed_ < seconds.Get(ctx.variables)) return s;
  return succeed.Get(ctx.variables) ? TaskStatus::Success : TaskStatus::Failure;
}

namespace {
// The registry makes tasks without arguments, so each order needs a default-constructible type of
// its own.
template <Composite::Order O>
class Fixed final : public Composite {
 public:
  Fixed() : Composite(O) {}
};
}  // namespace

TaskRegistry TaskRegistry::Builtins() {
  TaskRegistry r;
  r.Add<Fixed<Composite::Order::Sequence>>("Sequence");
  r.Add<Fixed<Composite::Order::Selector>>("Selector");
  r.Add<Fixed<Composite::Order::PrioritySelector>>("PrioritySelector");
  r.Add<Fixed<Composite::Order::Race>>("Parallel");
  r.Add<Fixed<Composite::Order::RandomSelector>>("RandomSelector");
  r.Add<Inverter>("Inverter");
  r.Add<Repeater>("Repeater");
  r.Add<Timeout>("Timeout");
  r.Add<Wait>("Wait");
  r.Add<Idle>("Idle");
  r.Add<SetVariable<bool>>("SetBool");
  r.Add<SetVariable<float>>("SetFloat");
  r.Add<SetVariable<Vector3>>("SetVector3");
  r.Add<EventReceived>("EventReceived");
  return r;
}

}  // namespace engine::bt
