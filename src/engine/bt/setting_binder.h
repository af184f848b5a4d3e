// SettingBinder: how a task's DescribeSettings meets a definition. Reading a definition, it checks each
// setting the JSON gives against the declared ones (kind, literal type, a bound variable that exists and
// has the kind) and records the result; making an instance, it fills the task's settings from that
// record in the same order, without touching JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/task.h"
#include "engine/core/json.h"

namespace engine::bt {

// One declared setting as the definition resolved it.
struct ResolvedSetting {
  Value literal;
  std::string text;  // string and int literals
  int slot = -1;     // bound variable, or -1
};

class SettingBinder {
 public:
  // Checking: `settings` is the node's JSON object (may be null), `variables` the tree's declarations.
  SettingBinder(const Json* settings, const std::vector<VariableDecl>& variables, std::string path);
  // Filling: the record a checking pass made.
  explicit SettingBinder(const std::vector<ResolvedSetting>& resolved);

  void Float(std::string_view name, Setting<float>& setting);
  void Bool(std::string_view name, Setting<bool>& setting);
  void Vector(std::string_view name, Setting<Vector3>& setting);
  // Objects can only be bound to a variable.
  void Object(std::string_view name, Setting<ObjectRef>& setting);
  void String(std::string_view name, std::string& value);
  void Int(std::string_view name, int& value);

  // After DescribeSettings, checking only: settings the JSON gives that the task does not declare.
  void FinishCheck();
  const std::vector<std::string>& Errors() const { return errors_; }
  std::vector<ResolvedSetting> TakeResolved() { return std::move(record_); }

 private:
  template <class T> void Bind(std::string_view name, Setting<T>& setting, bool literalAllowed);
  const ResolvedSetting* Next();
  const Json* Find(std::string_view name);
  void Fail(std::string_view name, std::string_view why);

  bool checking_;
  const Json* settings_ = nullptr;
  const std::vector<VariableDecl>* variables_ = nullptr;
  std::string path_;
  std::vector<std::string> seen_;
  std::vector<std::string> errors_;
  std::vector<ResolvedSetting> record_;
  const std::vector<ResolvedSetting>* resolved_ = nullptr;
  size_t next_ = 0;
};

}  // namespace engine::bt
