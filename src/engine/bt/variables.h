// The variables of one tree instance: typed slots laid out by the definition (names are resolved once,
// when the definition is read). Objects are held by weak handle, so a destroyed object reads as none.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::bt {

enum class VariableKind : uint8_t { Vector3, Float, Bool, Object };

using ObjectRef = Ref<Object>;
using Value = std::variant<Vector3, float, bool, ObjectRef>;

template <class T> constexpr VariableKind KindOf();
template <> constexpr VariableKind KindOf<Vector3>() { return VariableKind::Vector3; }
template <> constexpr VariableKind KindOf<float>() { return VariableKind::Float; }
template <> constexpr VariableKind KindOf<bool>() { return VariableKind::Bool; }
template <> constexpr VariableKind KindOf<ObjectRef>() { return VariableKind::Object; }

struct VariableDecl {
  std::string name;
  VariableKind kind = VariableKind::Float;
  std::string objectType;  // for objects: the registered type name ("SharedFish"), checked by the owner
  Value initial;
};

class VariableSet {
 public:
  VariableSet() = default;
  explicit VariableSet(const std::vector<VariableDecl>& decls) {
    values_.reserve(decls.size());
    for (const VariableDecl& d : decls) values_.push_back(d.initial);
  }
  template <class T> const T* Read(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(values_.size())) return nullptr;
    return std::get_if<T>(&values_[slot]);
  }
  template <class T> bool Write(int slot, T value) {
    if (slot < 0 || slot >= static_cast<int>(values_.size()) || !std::holds_alternative<T>(values_[slot])) return false;
    values_[slot] = std::move(value);
    return true;
  }
  int Count() const { return static_cast<int>(values_.size()); }

 private:
  std::vector<Value> values_;
};

}  // namespace engine::bt
