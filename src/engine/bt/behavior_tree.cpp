/*
 * Runs a behavior tree from a shared, constant definition, keeping this tree's tasks and running
 * state in nodes_ under the definition's indices. Tick drives the root through Execute, which
 * enters an idle node, runs it by kind and finishes it once its status is final; decorators and
 * composites call Execute again for their children. A node that reports Running stays entered and
 * resumes on a later tick. Events wait in latches beside the nodes until they are taken or the
 * tree stops.
 */
#include "engine/bt/behavior_tree.h"

#include <algorithm>

namespace engine::bt {

namespace {
bool Final(TaskStatus s) { return s != TaskStatus::Running; }
// An Inactive report (a decorator that could not run) reads as failure to every parent.
bool Succeeded(TaskStatus s) { return s == TaskStatus::Success; }
}  // namespace

float TaskContext::RandomRange(float min, float max) const { return tree.RandomRange(min, max); }
int TaskContext::RandomRange(int min, int max) const { return tree.RandomRange(min, max); }

BehaviorTree::BehaviorTree(std::shared_ptr<const TreeDefinition> definition, uint32_t seed)
    : definition_(std::move(definition)), variables_(definition_->Variables()), random_(seed == 0 ? 1 : seed) {
  const std::vector<NodeDef>& defs = definition_->Nodes();
  nodes_.resize(defs.size());
  for (size_t i = 0; i < defs.size(); ++i) {
    nodes_[i].task = (*defs[i].factory)();
    SettingBinder fill(defs[i].settings);
    nodes_[i].task->DescribeSettings(fill);
    nodes_[i].order.resize(defs[i].children.size());
    nodes_[i].ended.resize(defs[i].children.size());
  }
}

BehaviorTree::~BehaviorTree() = default;

TaskContext BehaviorTree::Context() { return TaskContext{*this, variables_, deltaTime_}; }

float BehaviorTree::RandomRange(float min, float max) {
  // The negated test also returns min when a bound is NaN.
  if (!(max > min)) return min;
  return std::uniform_real_distribution<float>(min, max)(random_);
}

int BehaviorTree::RandomRange(int min, int max) {
  // The upper bound is exclusive: (0, 3) gives 0, 1 or 2. An empty range must return here, as the
  // distribution needs ordered bounds.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

void BehaviorTree::Tick(float deltaTime) {
  if (paused_ || stopped_ || nodes_.empty()) return;
  ++tick_;
  deltaTime_ = deltaTime;
  // The root repeats when it completes, but is entered at most once per tick.
  for (;;) {
    if (!nodes_[0].running) {
      if (rootStartTick_ == tick_) return;
      rootStartTick_ = tick_;
      ++rootStarts_;
    }
    if (!Final(Execute(0))) return;
    // A root that began in an earlier tick and ends now goes round again and restarts within this
    // tick; one that also began now waits for the next.
    if (rootStartTick_ == tick_) return;
  }
}

void BehaviorTree::Enter(int index) {
  Node& n = nodes_[index];
  n.running = true;
  n.current = 0;
  n.startTick = tick_;
  const NodeDef& def = definition_->Nodes()[index];
  if (def.kind == TaskKind::Composite) {
    std::fill(n.ended.begin(), n.ended.end(), 0);
    for (size_t i = 0; i < n.order.size(); ++i) n.order[i] = static_cast<int>(i);
    // Shuffles from the back: with 3 children, the last place swaps with one of 0..2, then the
    // middle with 0 or 1. The order holds until the node is entered again.
    if (static_cast<Composite&>(*n.task).GetOrder() == Composite::Order::RandomSelector)
      for (size_t i = n.order.size(); i > 1; --i) std::swap(n.order[i - 1], n.order[RandomRange(0, static_cast<int>(i))]);
  }
  TaskContext ctx = Context();
  n.task->OnStart(ctx);
}

void BehaviorTree::Finish(int index) {
  Node& n = nodes_[index];
  if (!n.running) return;
  // Children end before their parent, so OnEnd runs from the leaves up. The running flag is
  // cleared before OnEnd, so a nested Finish on this node returns at once.
  for (int child : definition_->Nodes()[index].children) Abort(child);
  n.running = false;
  TaskContext ctx = Context();
  n.task->OnEnd(ctx);
}

void BehaviorTree::Abort(int index) { Finish(index); }

TaskStatus BehaviorTree::Execute(int index) {
  Node& n = nodes_[index];
  const TaskKind kind = definition_->Nodes()[index].kind;
  const bool entering = !n.running;
  if (entering) Enter(index);
  TaskStatus s;
  if (kind == TaskKind::Decorator) {
    auto& d = static_cast<Decorator&>(*n.task);
    TaskContext ctx = Context();
    if (entering && !d.CanExecute(ctx)) s = d.Decorate(ctx, TaskStatus::Inactive);
    else s = RunDecorator(index);
  } else if (kind == TaskKind::Composite) {
    s = RunComposite(index);
  } else {
    TaskContext ctx = Context();
    s = n.task->OnUpdate(ctx);
  }
  if (Final(s)) Finish(index);
  return s;
}

TaskStatus BehaviorTree::RunDecorator(int index) {
  const int child = definition_->Nodes()[index].children[0];
  auto& d = static_cast<Decorator&>(*nodes_[index].task);
  // A child begun in tick 5 that ends in tick 7 may run again within tick 7; if that run ends at
  // once, the decorator reports Running and tries again in tick 8.
  for (;;) {
    const bool childWasRunning = nodes_[child].running;
    const TaskStatus s = Execute(child);
    TaskContext ctx = Context();
    // The decorator may answer with a final status here; Execute then finishes it, which aborts
    // the running child.
    if (!Final(s)) return d.Decorate(ctx, TaskStatus::Running);
    const TaskStatus r = d.Decorate(ctx, s);
    // Comes after Decorate and before CanExecute, so only the latter sees what this call changes.
    // A decorator left Running but refused another round fails.
    d.OnChildExecuted(ctx, s);
    if (Final(r) || !d.CanExecute(ctx)) return Final(r) ? r : TaskStatus::Failure;
    // Again at once only when the child ran across ticks; a child that ends in the tick it began waits
    // for the next tick, so a repeat over instant tasks cannot spin.
    if (!childWasRunning || nodes_[child].startTick == tick_) return TaskStatus::Running;
  }
}

int BehaviorTree::ChildAt(const Node& node, int index, int place) const {
  const std::vector<int>& children = definition_->Nodes()[index].children;
  return children[node.order[place]];
}

// A branch's guard: the branch itself when it is a conditional, or the first child of a sequence that
// starts with one.
int BehaviorTree::Guard(int child) const {
  const NodeDef& def = definition_->Nodes()[child];
  if (def.kind == TaskKind::Conditional) return child;
  if (def.kind == TaskKind::Composite &&
      static_cast<const Composite&>(*nodes_[child].task).GetOrder() == Composite::Order::Sequence &&
      definition_->Nodes()[def.children[0]].kind == TaskKind::Conditional)
    return def.children[0];
  // A branch without a guard cannot take over from a lower one that is running.
  return -1;
}

TaskStatus BehaviorTree::RunComposite(int index) {
  Node& n = nodes_[index];
  const std::vector<int>& children = definition_->Nodes()[index].children;
  const int count = static_cast<int>(children.size());
  switch (static_cast<Composite&>(*n.task).GetOrder()) {
    // The current place survives a Running result, so the next tick resumes at the same child.
    // With no children a sequence succeeds, while a selector fails.
    case Composite::Order::Sequence:
      while (n.current < count) {
        const TaskStatus s = Execute(children[n.current]);
        if (!Final(s)) return s;
        if (!Succeeded(s)) return TaskStatus::Failure;
        ++n.current;
      }
      return TaskStatus::Success;
    case Composite::Order::Selector:
    case Composite::Order::RandomSelector:
      while (n.current < count) {
        const TaskStatus s = Execute(ChildAt(n, index, n.current));
        if (!Final(s)) return s;
        if (Succeeded(s)) return TaskStatus::Success;
        ++n.current;
      }
      return TaskStatus::Failure;
    case Composite::Order::PrioritySelector: {
      // While a lower branch runs, the guards above it are asked again; the first that holds takes over.
      if (n.current < count && nodes_[children[n.current]].running) {
        // With branch 2 running, the guards of 0 and 1 are asked in that order. If 1 holds, 2 is
        // aborted and 1 becomes current; if neither holds, the loop below resumes 2.
        for (int j = 0; j < n.current; ++j) {
          const int guard = Guard(children[j]);
          if (guard < 0) continue;
          if (!Succeeded(Execute(guard))) continue;
          Abort(children[n.current]);
          n.current = j;
          // The branch is nothing but its guard, so it has already succeeded.
          if (guard == children[j]) return TaskStatus::Success;
          // Entered here so that Execute below finds it running; entering it there would reset its
          // place to 0 and ask the guard twice.
          Enter(children[j]);
          nodes_[children[j]].current = 1;  // its guard has already passed
          break;
        }
      }
      while (n.current < count) {
        const TaskStatus s = Execute(children[n.current]);
        if (!Final(s)) return s;
        if (Succeeded(s)) return TaskStatus::Success;
        ++n.current;
      }
      return TaskStatus::Failure;
    }
    case Composite::Order::Race:
      // The first child to end decides the race, even by failing. If two would end in the same
      // tick, the earlier one wins and the later is not run.
      for (int i = 0; i < count; ++i) {
        const TaskStatus s = Execute(children[i]);
        if (Final(s)) return Succeeded(s) ? s : TaskStatus::Failure;  // Finish ends the others
      }
      return TaskStatus::Running;
  }
  return TaskStatus::Failure;
}

void BehaviorTree::Stop() {
  if (!nodes_.empty()) Abort(0);
  // Cleared after the abort, so events sent from an OnEnd are dropped too. Variables keep their
  // values.
  for (Latched& e : events_) e.waiting = false;
  stopped_ = true;
}

void BehaviorTree::Start() { stopped_ = false; }

void BehaviorTree::Restart() {
  Stop();
  Start();
}

void BehaviorTree::Latch(std::string_view name, EventArgs args) {
  // There is one slot per name: a second send before the first is taken replaces its arguments.
  // Events are latched even while the tree is paused or stopped.
  for (Latched& e : events_)
    if (e.name == name) {
      e.waiting = true;
      e.args = args;
      return;
    }
  events_.push_back({std::string(name), true, args});
}

void BehaviorTree::SendEvent(std::string_view name) { Latch(name, {}); }
void BehaviorTree::SendEvent(std::string_view name, Vector3 arg) { Latch(name, {1, arg, 0}); }
void BehaviorTree::SendEvent(std::string_view name, Vector3 arg, float arg2) { Latch(name, {2, arg, arg2}); }

bool BehaviorTree::TakeEvent(std::string_view name, EventArgs& out) {
  for (Latched& e : events_)
    if (e.waiting && e.name == name) {
      // Taking clears the latch, so one send serves one taker.
      e.waiting = false;
      out = e.args;
      return true;
    }
  return false;
}

bool BehaviorTree::HasEvent(std::string_view name) const {
  return std::any_of(events_.begin(), events_.end(), [&](const Latched& e) { return e.waiting && e.name == name; });
}

std::string BehaviorTree::ActivePath() const {
  std::string path;
  int index = nodes_.empty() || !nodes_[0].running ? -1 : 0;
  while (index >= 0) {
    if (!path.empty()) path += "/";
    path += definition_->Nodes()[index].task;
    int next = -1;
    // Several children of a race may be running; the path follows the first.
    for (int child : definition_->Nodes()[index].children)
      if (nodes_[child].running) {
        next = child;
        break;
      }
    index = next;
  }
  return path;
}

}  // namespace engine::bt
