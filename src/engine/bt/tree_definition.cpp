/*
 * Reads a tree's JSON into a flat list of nodes and a list of variables, and holds the registry
 * lookups this needs. Parse takes the variables first, because AddNode checks bound settings
 * against them, then walks the nodes from the root down. Both append their faults to one shared
 * list and carry on where they can, so a single reading reports many faults. Any entry in that
 * list makes the result null.
 */
#include "engine/bt/tree_definition.h"

#include <algorithm>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"

namespace engine::bt {

namespace {

// Bounds the recursion of AddNode. The root has depth 0, so 65 levels pass and the next is
// refused.
constexpr int kMaxTreeDepth = 64;

// No value means the type is not a plain one; Parse then tries it as a registered object type.
std::optional<VariableKind> PlainKind(std::string_view type) {
  if (type == "Vector3") return VariableKind::Vector3;
  if (type == "Float") return VariableKind::Float;
  if (type == "Bool") return VariableKind::Bool;
  return std::nullopt;
}

}  // namespace

// The address stays good when more tasks are added, because an unordered_map does not move its
// elements as it grows. NodeDef keeps this pointer.
const TaskFactory* TaskRegistry::Find(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  return it == factories_.end() ? nullptr : &it->second;
}

bool TaskRegistry::HasObjectType(std::string_view name) const {
  return std::find(objectTypes_.begin(), objectTypes_.end(), name) != objectTypes_.end();
}

// The index doubles as the slot that settings and VariableSet use, so the order of the
// declarations must not change once nodes are read.
int TreeDefinition::FindVariable(std::string_view name) const {
  for (size_t i = 0; i < variables_.size(); ++i)
    if (variables_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const TreeDefinition> TreeDefinition::Parse(std::string_view json, const TaskRegistry& registry,
                                                            std::string_view source, std::vector<std::string>* errorsOut) {
  std::vector<std::string> errors;
  auto def = std::shared_ptr<TreeDefinition>(new TreeDefinition());
  def->source_ = std::string(source);
  std::string parseError;
  std::optional<Json> doc = ParseJson(json, &parseError);
  if (!doc) {
    errors.push_back("not JSON: " + parseError);
  } else if (!doc->is_object()) {
    errors.push_back("a tree is an object");
  } else {
    for (auto it = doc->begin(); it != doc->end(); ++it)
      if (it.key() != "variables" && it.key() != "root") errors.push_back("unknown key \"" + it.key() + "\"");
    if (auto vars = doc->find("variables"); vars != doc->end()) {
      if (!vars->is_object()) errors.push_back("variables: must be an object");
      else
        for (auto it = vars->begin(); it != vars->end(); ++it) {
          const std::string path = "variables." + it.key();
          const Json& v = it.value();
          auto type = v.is_object() ? v.find("type") : v.end();
          if (!v.is_object() || type == v.end() || !type->is_string()) {
            errors.push_back(path + ": needs a \"type\"");
            // The variable stays undeclared, so a setting bound to it is reported as well, as an
            // unknown variable.
            continue;
          }
          for (auto k = v.begin(); k != v.end(); ++k)
            if (k.key() != "type" && k.key() != "value") errors.push_back(path + ": unknown key \"" + k.key() + "\"");
          VariableDecl decl;
          decl.name = it.key();
          const std::string typeName = type->get<std::string>();
          if (std::optional<VariableKind> kind = PlainKind(typeName)) {
            decl.kind = *kind;
            // Sets the alternative that matches the kind, so a variable without a value starts at
            // zero or false.
            if (decl.kind == VariableKind::Vector3) decl.initial = Vector3{};
            else if (decl.kind == VariableKind::Float) decl.initial = 0.f;
            else decl.initial = false;
            if (auto value = v.find("value"); value != v.end()) {
              // Checked the way a literal setting is.
              Json settings = Json::object({{"value", *value}});
              Setting<float> f;
              Setting<bool> b;
              Setting<Vector3> vec;
              SettingBinder check(&settings, {}, path);
              if (decl.kind == VariableKind::Float) check.Float("value", f);
              else if (decl.kind == VariableKind::Bool) check.Bool("value", b);
              else check.Vector("value", vec);
              if (!check.Errors().empty()) errors.insert(errors.end(), check.Errors().begin(), check.Errors().end());
              else decl.initial = check.TakeResolved()[0].literal;
            }
          } else if (registry.HasObjectType(typeName)) {
            decl.kind = VariableKind::Object;
            decl.objectType = typeName;
            decl.initial = ObjectRef();
            if (v.contains("value")) errors.push_back(path + ": an object variable has no literal value");
          } else {
            errors.push_back(path + ": unknown type \"" + typeName + "\"");
            continue;
          }
          def->variables_.push_back(std::move(decl));
        }
    }
    // The returned index can be ignored: the root is the first node added, so it is node 0, and a
    // failure shows in the error list.
    auto root = doc->find("root");
    if (root == doc->end()) errors.push_back("no \"root\"");
    else def->AddNode(*root, "root", registry, errors, 0);
  }
  if (!errors.empty()) {
    // Logging comes before the list is moved out to the caller. On success errorsOut is left
    // untouched.
    for (const std::string& e : errors) Log::Error("[BT] " + std::string(source) + ": " + e + "; tree refused");
    if (errorsOut) *errorsOut = std::move(errors);
    return nullptr;
  }
  return def;
}

// Adds the node and its subtree, parent first, and returns the node's index. It returns -1 only
// after recording a fault, so no finished tree holds a -1 among its children.
int TreeDefinition::AddNode(const Json& j, const std::string& path, const TaskRegistry& registry,
                            std::vector<std::string>& errors, int depth) {
  if (depth > kMaxTreeDepth) {
    errors.push_back(path + ": nested too deep");
    return -1;
  }
  if (!j.is_object()) {
    errors.push_back(path + ": a node is an object");
    return -1;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "task" && it.key() != "settings" && it.key() != "children")
      errors.push_back(path + ": unknown key \"" + it.key() + "\"");
  auto type = j.find("task");
  if (type == j.end() || !type->is_string()) {
    errors.push_back(path + ": needs a \"task\"");
    return -1;
  }
  // The place is taken before the children are read, which keeps a parent ahead of them. If the
  // root has children A and B, and A has a child C, the indices are root 0, A 1, C 2, B 3, and the
  // root's children are 1 and 3.
  const int index = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  NodeDef node;
  node.task = type->get<std::string>();
  // Gives, for example, "root/0(Wait)"; the children extend the plain path, without the task name.
  node.path = path + "(" + node.task + ")";
  node.factory = registry.Find(node.task);
  if (!node.factory) {
    // The walk goes on, so faults in the children of an unknown task are reported too.
    errors.push_back(path + ": unknown task \"" + node.task + "\"");
  } else {
    // A throwaway object, made to learn the kind, the declared settings and their defaults.
    std::unique_ptr<Task> probe = (*node.factory)();
    node.kind = probe->Kind();
    auto settings = j.find("settings");
    SettingBinder binder(settings == j.end() ? nullptr : &*settings, variables_, path);
    probe->DescribeSettings(binder);
    binder.FinishCheck();
    errors.insert(errors.end(), binder.Errors().begin(), binder.Errors().end());
    node.settings = binder.TakeResolved();
  }
  std::vector<int> children;
  if (auto list = j.find("children"); list != j.end()) {
    if (!list->is_array()) errors.push_back(path + ".children: must be an array");
    else
      for (size_t i = 0; i < list->size(); ++i)
        children.push_back(AddNode((*list)[i], path + "/" + std::to_string(i), registry, errors, depth + 1));
  }
  // Without a factory the kind is still the default Action, and the leaf rule would report a false
  // fault. A refused child counts in n as its -1, so it does not cause a second fault about the
  // number of children.
  if (node.factory) {
    const size_t n = children.size();
    if ((node.kind == TaskKind::Action || node.kind == TaskKind::Conditional) && n != 0)
      errors.push_back(path + ": a leaf task has no children");
    if (node.kind == TaskKind::Decorator && n != 1) errors.push_back(path + ": a decorator has one child");
    if (node.kind == TaskKind::Composite && n == 0) errors.push_back(path + ": a composite needs children");
  }
  node.children = std::move(children);
  // Stored by index, since the recursive calls may have grown nodes_ and moved its elements.
  nodes_[index] = std::move(node);
  return index;
}

}  // namespace engine::bt
