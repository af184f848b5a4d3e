// BehaviorTree: one running instance of a definition, with its own task objects, variables and latched
// events. Ticked once a frame by its owner. Guarantees: every task that stops (finished, aborted by a
// higher-priority branch, stopped, restarted) gets its OnEnd, innermost first; a pause keeps the
// running branch as it is; the root starts at most once per tick, so a tree whose tasks all finish at
// once cannot spin; an event waits, latched under its name, until an EventReceived takes it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/tree_definition.h"

namespace engine::bt {

struct EventArgs {
  int count = 0;
  Vector3 first;
  float second = 0;
};

class BehaviorTree {
 public:
  explicit BehaviorTree(std::shared_ptr<const TreeDefinition> definition, uint32_t seed = 1);
  ~BehaviorTree();
  BehaviorTree(const BehaviorTree&) = delete;
  BehaviorTree& operator=(const BehaviorTree&) = delete;

  // Running
  void Tick(float deltaTime);
  // Paused: ticks do nothing and the running branch stays, with no end steps.
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }
  // Ends the running branch (end steps) and forgets latched events; ticks do nothing until Start.
  void Stop();
  // The next tick begins at the root.
  void Start();
  void Restart();
  bool IsStopped() const { return stopped_; }
  // How many times the root has been entered.
  int RootStarts() const { return rootStarts_; }

  // Events, latched per name until an EventReceived takes them
  void SendEvent(std::string_view name);
  void SendEvent(std::string_view name, Vector3 arg);
  void SendEvent(std::string_view name, Vector3 arg, float arg2);
  // Takes the latched event of that name; false when none waits.
  bool TakeEvent(std::string_view name, EventArgs& out);
  bool HasEvent(std::string_view name) const;

  // Variables by name; a missing name or another kind reads none and writes nothing.
  template <class T> std::optional<T> Get(std::string_view name) const {
    const T* v = variables_.Read<T>(definition_->FindVariable(name));
    return v ? std::optional<T>(*v) : std::nullopt;
  }
  template <class T> bool Set(std::string_view name, T value) {
    return variables_.Write<T>(definition_->FindVariable(name), std::move(value));
  }
  template <class T> T* GetObject(std::string_view name) const {
    std::optional<ObjectRef> ref = Get<ObjectRef>(name);
    return ref ? dynamic_cast<T*>(ref->Get()) : nullptr;
  }
  VariableSet& Variables() { return variables_; }

  // Inspection: the running tasks from the root down, "Repeater/PrioritySelector/Wait".
  std::string ActivePath() const;
  const TreeDefinition& Definition() const { return *definition_; }
  float RandomRange(float min, float max);
  int RandomRange(int min, int max);

 private:
  struct Node {
    std::unique_ptr<Task> task;
    bool running = false;
    int current = 0;             // composites: the child in hand; random selectors: the place in `order`
    uint64_t startTick = 0;      // the tick it was last entered in
    std::vector<int> order;      // random selectors: the child order drawn at entry
    std::vector<uint8_t> ended;  // races: children that have ended
  };
  struct Latched {
    std::string name;
    bool waiting = false;
    EventArgs args;
  };

  TaskStatus Execute(int index);
  TaskStatus RunComposite(int index);
  TaskStatus RunDecorator(int index);
  void Enter(int index);
  void Finish(int index);
  void Abort(int index);
  int Guard(int child) const;
  int ChildAt(const Node& node, int index, int place) const;
  void Latch(std::string_view name, EventArgs args);
  TaskContext Context();

  std::shared_ptr<const TreeDefinition> definition_;
  std::vector<Node> nodes_;
  VariableSet variables_;
  std::vector<Latched> events_;
  std::minstd_rand random_;
  float deltaTime_ = 0;
  uint64_t tick_ = 0;
  uint64_t rootStartTick_ = 0;
  int rootStarts_ = 0;
  bool paused_ = false;
  bool stopped_ = false;
};

}  // namespace engine::bt
