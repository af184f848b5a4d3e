// Writing half of the serializer (see kiv_serialization.h for the rules callers rely on).
#pragma once

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "foundation/persist/serialization_kinds.h"

namespace KivSerialization::detail {

template <class T>
void WriteObject(const T& value, engine::Json& root);

// Room for `extra` more fields. An object's fields are pairs with const keys, whose move may throw, so
// the vector's own growth copies every value: here the values are moved into the larger vector.
inline void ReserveFields(engine::Json::object_t& fields, size_t extra) {
  if (fields.capacity() >= fields.size() + extra) return;
  engine::Json::object_t larger;
  larger.reserve(std::max(fields.size() + extra, 2 * fields.size()));
  for (auto& [key, value] : fields) larger.emplace_back(key, std::move(value));
  fields.swap(larger);
}

// Sets `key` to `node`: an older field of that name is removed and the new one goes to the end.
inline void SetField(engine::Json& object, std::string_view key, engine::Json node) {
  std::string k(key);
  object.erase(k);
  auto& fields = object.get_ref<engine::Json::object_t&>();
  ReserveFields(fields, 1);
  fields.emplace_back(std::move(k), std::move(node));
}

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    static_assert(NamedEnum<K>, "an enumeration keying a dictionary needs VSDEnumNames");
    if (auto name = NameOf(key)) return std::string(*name);
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else if constexpr (kInteger<K>) {
    return std::to_string(key);
  } else {
    static_assert(kAlwaysFalse<K>, "dictionary keys are texts, integers or enumerations");
  }
}

template <class T>
std::optional<engine::Json> Write(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return engine::Json(value);
  } else if constexpr (kUnsupported<T>) {
    LogUnsupported(TypeName<T>());
    return std::nullopt;
  } else if constexpr (kInteger<T>) {
    return engine::Json(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return engine::Json(FloatNode(static_cast<float>(value)));
  } else if constexpr (DateTime<T>) {
    // duration_cast truncates toward zero, also before 1970.
    return engine::Json(std::chrono::duration_cast<std::chrono::seconds>(value.time_since_epoch()).count());
  } else if constexpr (std::is_same_v<T, std::string>) {
    return engine::Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return engine::Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (Optional<T>) {
    if (!value) return std::nullopt;
    return Write(*value);
  } else if constexpr (ObjectKind<T>) {
    engine::Json node;
    WriteObject(value, node);
    return node;
  } else {
    static_assert(kAlwaysFalse<T>, "not a serializable kind: give the record a VSDMembers table");
  }
}

// Whether the keys a record writes are distinct, so that a fresh node takes its members without a search.
template <class T>
bool WritesDistinctKeys() {
  static const bool distinct = [] {
    std::vector<std::string_view> keys;
    std::apply([&](const auto&... m) { (keys.push_back(GetVSD(m).key), ...); }, T::VSDMembers());
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
  }();
  return distinct;
}

template <bool kProperties, class R, class Member>
void WriteMember(const R& record, const Member& member, engine::Json& root, bool fresh) {
  if constexpr (Member::kIsProperty == kProperties) {
    VSD mark = GetVSD(member);
    if (mark.NoSerialize) return;
    auto write = [&](const auto& value) {
      if constexpr (Optional<std::remove_cvref_t<decltype(value)>>) {
        if (!value) LogNullMember(Member::kIsProperty, member.name);
      }
      auto node = Write(value);
      if (!node) return;
      if (fresh) root.get_ref<engine::Json::object_t&>().emplace_back(std::string(mark.key), std::move(*node));
      else SetField(root, mark.key, std::move(*node));
    };
    if constexpr (Member::kIsProperty) write(std::invoke(member.get, record));
    else write(record.*member.ptr);
  }
}

template <class T>
void WriteObject(const T& value, engine::Json& root) {
  if constexpr (Dictionary<T>) {
    // Keys of one dictionary are distinct texts, so a fresh node takes them without a search.
    bool fresh = !root.is_object() || root.empty();
    if (!root.is_object()) root = engine::Json::object();
    auto& fields = root.get_ref<engine::Json::object_t&>();
    ReserveFields(fields, value.size());
    for (const auto& [key, entry] : value) {
      auto node = Write(entry);
      if (!node) continue;
      if (fresh) fields.emplace_back(KeyText(key), std::move(*node));
      else SetField(root, KeyText(key), std::move(*node));
    }
  } else if constexpr (List<T>) {
    if (!root.is_array()) root = engine::Json::array();
    root.get_ref<engine::Json::array_t&>().reserve(root.size() + value.size());
    for (const auto& element : value)
      if (auto node = Write(element)) root.push_back(std::move(*node));
  } else if constexpr (Record<T>) {
    const bool fresh = (!root.is_object() || root.empty()) && WritesDistinctKeys<T>();
    if (!root.is_object()) root = engine::Json::object();
    auto members = T::VSDMembers();
    ReserveFields(root.get_ref<engine::Json::object_t&>(), std::tuple_size_v<decltype(members)>);
    std::apply([&](const auto&... m) { (WriteMember<true>(value, m, root, fresh), ...); }, members);
    std::apply([&](const auto&... m) { (WriteMember<false>(value, m, root, fresh), ...); }, members);
  } else {
    static_assert(kAlwaysFalse<T>, "ObjectToJSON takes a dictionary, a list or a record");
  }
}

}  // namespace KivSerialization::detail
