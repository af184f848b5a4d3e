// TaskRegistry: the task types a definition may name, and the object types its variables may hold.
// One registry per owner (the aquarium keeps its own); Builtins() holds the composites, decorators and
// utilities every tree can use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/bt/task.h"

namespace engine::bt {

using TaskFactory = std::function<std::unique_ptr<Task>()>;

class TaskRegistry {
 public:
  // Sequence, Selector, PrioritySelector, Parallel (ends with its first child to end), RandomSelector,
  // Inverter, Repeater, Timeout, Wait, SetBool, SetFloat, SetVector3, EventReceived.
  static TaskRegistry Builtins();

  template <class T> void Add(std::string name) {
    Add(std::move(name), [] { return std::unique_ptr<Task>(std::make_unique<T>()); });
  }
  void Add(std::string name, TaskFactory factory) { factories_[std::move(name)] = std::move(factory); }
  const TaskFactory* Find(std::string_view name) const;

  void AddObjectType(std::string name) { objectTypes_.push_back(std::move(name)); }
  bool HasObjectType(std::string_view name) const;

 private:
  std::unordered_map<std::string, TaskFactory> factories_;
  std::vector<std::string> objectTypes_;
};

}  // namespace engine::bt
