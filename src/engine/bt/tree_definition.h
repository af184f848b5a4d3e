// TreeDefinition: a behaviour tree read from JSON, shared by every instance made from it. Reading is
// strict: an unknown task, setting, variable or key, a wrong child count or a bad literal refuses the
// whole tree (each fault logged with its path), so an owner either holds a whole tree or none.
//
//   {"variables": {"Locked": {"type": "Bool", "value": false}, "Fish": {"type": "SharedFish"}},
//    "root": {"task": "Repeater", "children": [{"task": "Wait", "settings": {"seconds": 1}}]}}
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/setting_binder.h"
#include "engine/bt/task_registry.h"

namespace engine::bt {

struct NodeDef {
  std::string task;
  std::string path;  // "root/children/1" for logs and the active path
  const TaskFactory* factory = nullptr;
  TaskKind kind = TaskKind::Action;
  std::vector<int> children;
  std::vector<ResolvedSetting> settings;
};

class TreeDefinition {
 public:
  // None (and the faults logged under `source`) when the text or the tree is not valid. The registry
  // must outlive the definition.
  static std::shared_ptr<const TreeDefinition> Parse(std::string_view json, const TaskRegistry& registry,
                                                     std::string_view source, std::vector<std::string>* errors = nullptr);

  const std::vector<NodeDef>& Nodes() const { return nodes_; }
  const std::vector<VariableDecl>& Variables() const { return variables_; }
  int FindVariable(std::string_view name) const;
  const std::string& Source() const { return source_; }

 private:
  int AddNode(const Json& j, const std::string& path, const TaskRegistry& registry, std::vector<std::string>& errors,
              int depth);

  std::vector<NodeDef> nodes_;  // node 0 is the root; children after their parent
  std::vector<VariableDecl> variables_;
  std::string source_;
};

}  // namespace engine::bt
