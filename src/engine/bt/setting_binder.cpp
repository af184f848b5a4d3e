/*
 * Turns a node's JSON settings into a list of resolved settings, and later copies such a list into
 * a new task. Both passes go through the same binding calls: checking looks a setting up by name
 * and appends one entry per call, filling reads the entries back by position. Faults are gathered
 * as text rather than stopping the pass, so one reading reports as many as it can.
 */
#include "engine/bt/setting_binder.h"

#include <algorithm>
#include <cmath>

namespace engine::bt {

namespace {

bool ReadLiteral(const Json& j, Value& out, VariableKind kind) {
  switch (kind) {
    case VariableKind::Float:
      if (!j.is_number()) return false;
      out = j.get<float>();
      // Tested after narrowing to float: 1e39 is finite as a double but becomes infinity here and
      // is refused.
      return std::isfinite(std::get<float>(out));
    case VariableKind::Bool:
      if (!j.is_boolean()) return false;
      out = j.get<bool>();
      return true;
    case VariableKind::Vector3: {
      if (!j.is_array() || j.size() != 3) return false;
      for (const Json& c : j)
        if (!c.is_number() || !std::isfinite(c.get<double>())) return false;
      out = Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
      return true;
    }
    case VariableKind::Object:
      return false;
  }
  return false;
}

}  // namespace

SettingBinder::SettingBinder(const Json* settings, const std::vector<VariableDecl>& variables, std::string path)
    : checking_(true), settings_(settings), variables_(&variables), path_(std::move(path)) {}

// Only the address is kept, so the record must outlive the binder.
SettingBinder::SettingBinder(const std::vector<ResolvedSetting>& resolved) : checking_(false), resolved_(&resolved) {}

// Names are not compared, so a DescribeSettings must make the same calls in the same order in both
// passes; a skipped call would shift the later settings. Once the record runs out, the remaining
// settings keep their defaults.
const ResolvedSetting* SettingBinder::Next() {
  if (next_ >= resolved_->size()) return nullptr;
  return &(*resolved_)[next_++];
}

const Json* SettingBinder::Find(std::string_view name) {
  // Noted even when the JSON lacks the setting, as FinishCheck takes a key missing from this list
  // for an unknown one.
  seen_.emplace_back(name);
  if (!settings_ || !settings_->is_object()) return nullptr;
  auto it = settings_->find(std::string(name));
  return it == settings_->end() ? nullptr : &*it;
}

void SettingBinder::Fail(std::string_view name, std::string_view why) {
  errors_.push_back(path_ + "." + std::string(name) + ": " + std::string(why));
}

template <class T>
void SettingBinder::Bind(std::string_view name, Setting<T>& setting, bool literalAllowed) {
  if (!checking_) {
    if (const ResolvedSetting* r = Next()) {
      setting.slot_ = r->slot;
      if (r->slot < 0)
        if (const T* v = std::get_if<T>(&r->literal)) setting.literal_ = *v;
    }
    return;
  }
  ResolvedSetting r;
  // The probe task's own default is recorded when the JSON gives nothing, so Wait without settings
  // records 1 for seconds.
  r.literal = setting.literal_;
  if (const Json* j = Find(name)) {
    if (j->is_object()) {
      auto var = j->find("var");
      if (j->size() != 1 || var == j->end() || !var->is_string()) {
        Fail(name, "a bound setting is {\"var\": name}");
      } else {
        const std::string wanted = var->get<std::string>();
        auto decl = std::find_if(variables_->begin(), variables_->end(),
                                 [&](const VariableDecl& d) { return d.name == wanted; });
        // The end test must come first, since the kind can only be read from a declaration that
        // was found. The slot is the position among the declarations, the same number FindVariable
        // returns.
        if (decl == variables_->end()) Fail(name, "unknown variable \"" + wanted + "\"");
        else if (decl->kind != KindOf<T>()) Fail(name, "variable \"" + wanted + "\" has another kind");
        else r.slot = static_cast<int>(decl - variables_->begin());
      }
    } else if (!literalAllowed || !ReadLiteral(*j, r.literal, KindOf<T>())) {
      Fail(name, literalAllowed ? "literal of the wrong type" : "must name a variable");
    }
  }
  // Added after a fault too, to keep one entry per declared setting.
  record_.push_back(std::move(r));
}

void SettingBinder::Float(std::string_view name, Setting<float>& s) { Bind(name, s, true); }
void SettingBinder::Bool(std::string_view name, Setting<bool>& s) { Bind(name, s, true); }
void SettingBinder::Vector(std::string_view name, Setting<Vector3>& s) { Bind(name, s, true); }
void SettingBinder::Object(std::string_view name, Setting<ObjectRef>& s) { Bind(name, s, false); }

void SettingBinder::String(std::string_view name, std::string& value) {
  if (!checking_) {
    if (const ResolvedSetting* r = Next()) value = r->text;
    return;
  }
  ResolvedSetting r;
  r.text = value;
  if (const Json* j = Find(name)) {
    if (j->is_string()) r.text = j->get<std::string>();
    else Fail(name, "must be a string");
  }
  record_.push_back(std::move(r));
}

void SettingBinder::Int(std::string_view name, int& value) {
  if (!checking_) {
    if (const ResolvedSetting* r = Next()) value = r->slot;  // ints ride in the slot field
    return;
  }
  ResolvedSetting r;
  // Here -1 is a plain number, as in Repeater's default count, and does not mean unbound.
  r.slot = value;
  if (const Json* j = Find(name)) {
    if (j->is_number_integer() && j->get<int64_t>() >= -(1 << 30) && j->get<int64_t>() <= (1 << 30))
      r.slot = j->get<int>();
    else Fail(name, "must be an integer");
  }
  record_.push_back(std::move(r));
}

void SettingBinder::FinishCheck() {
  // A node without settings is valid and runs on the defaults.
  if (!checking_ || !settings_) return;
  if (!settings_->is_object()) {
    errors_.push_back(path_ + ": settings must be an object");
    return;
  }
  for (auto it = settings_->begin(); it != settings_->end(); ++it)
    if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end()) Fail(it.key(), "unknown setting");
}

}  // namespace engine::bt
