// Reading half of the serializer (see kiv_serialization.h for the rules callers rely on).
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "foundation/persist/serialization_kinds.h"

namespace KivSerialization::detail {

template <class T>
void Read(const engine::Json& node, T& value);

// Reading that skips: while a log is installed (FromJSONSkipping), a member, dictionary entry or list
// element that fails is left out and named in the log, and the rest is still read. Main thread use.
struct SkipLog {
  std::vector<std::string> skipped;  // "path: why"
  std::vector<std::string> path;
};
inline thread_local SkipLog* activeSkipLog = nullptr;

// Runs `read` under the path step `name`; false when it failed and was skipped.
template <class F>
bool ReadSkipping(std::string_view name, F&& read) {
  SkipLog& log = *activeSkipLog;
  log.path.emplace_back(name);
  bool ok = true;
  try {
    read();
  } catch (const ReadError& e) {
    std::string where;
    for (const std::string& step : log.path) where += (where.empty() ? "" : ".") + step;
    log.skipped.push_back(where + ": " + e.what());
    ok = false;
  }
  log.path.pop_back();
  return ok;
}

// The node's 64-bit integer value (a fraction truncated toward zero), 0 for a node that is no number,
// in the width of T.
template <class T>
T ReadInteger(const engine::Json& node) {
  if (!node.is_number()) return 0;
  auto fail = [&] {
    throw ReadError("value " + node.dump() + " does not fit " + std::string(TypeName<T>()));
  };
  if (node.is_number_unsigned()) {
    auto v = node.get<uint64_t>();
    if (!std::in_range<T>(v)) fail();
    return static_cast<T>(v);
  }
  int64_t v = 0;
  if (node.is_number_integer()) {
    v = node.get<int64_t>();
  } else {
    double d = node.get<double>();
    // 2^63 is exact as a double; anything at or beyond it (either sign) has no int64 value.
    if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0)) fail();
    v = static_cast<int64_t>(d);
  }
  if (!std::in_range<T>(v)) fail();
  return static_cast<T>(v);
}

template <class K>
K ParseKey(const std::string& text) {
  auto fail = [&] { throw ReadError("key \"" + text + "\" is not a " + std::string(TypeName<K>())); };
  if constexpr (std::is_same_v<K, std::string>) {
    return text;
  } else if constexpr (std::is_enum_v<K>) {
    static_assert(NamedEnum<K>, "an enumeration keying a dictionary needs VSDEnumNames");
    if (auto value = ValueOf<K>(text)) return *value;
    using U = std::underlying_type_t<K>;
    auto number = ParseIntegerKey(text);
    if (!number || !std::in_range<U>(*number)) fail();
    return static_cast<K>(static_cast<U>(*number));
  } else if constexpr (kInteger<K> && std::is_signed_v<K>) {
    auto number = ParseIntegerKey(text);
    if (!number || !std::in_range<K>(*number)) fail();
    return static_cast<K>(*number);
  } else if constexpr (kInteger<K>) {
    auto number = ParseUnsignedKey(text);
    if (!number || !std::in_range<K>(*number)) fail();
    return static_cast<K>(*number);
  } else {
    static_assert(kAlwaysFalse<K>, "dictionary keys are texts, integers or enumerations");
  }
}

// What a list element or dictionary value starts from: a fresh record when it is one (also inside an
// optional), else the type's empty value.
template <class T>
T FreshValue() {
  if constexpr (Optional<T>) {
    if constexpr (ObjectKind<typename T::value_type>) return T(std::in_place);
    else return T();
  } else {
    return T();
  }
}

template <class T>
void ReadTime(const engine::Json& node, T& value) {
  using Duration = typename T::duration;
  if (!node.is_number()) {
    value = T{};
    return;
  }
  auto seconds = ReadInteger<int64_t>(node);
  constexpr auto kMax = std::chrono::duration_cast<std::chrono::seconds>(Duration::max()).count();
  constexpr auto kMin = std::chrono::duration_cast<std::chrono::seconds>(Duration::min()).count();
  if (seconds > kMax || seconds < kMin)
    throw ReadError("date-time of " + std::to_string(seconds) + " s is out of range");
  value = T{std::chrono::duration_cast<Duration>(std::chrono::seconds(seconds))};
}

template <bool kProperties, class R, class Member>
void ReadMember(const engine::Json& object, R& record, const Member& member) {
  if constexpr (Member::kIsProperty == kProperties) {
    // NoSerialize is not consulted: a member that is never written is still read.
    const std::string key(GetVSD(member).key);
    auto it = object.find(key);
    if (it == object.end()) return;
    if (activeSkipLog) {  // a failed member keeps its value
      if constexpr (Member::kIsProperty) {
        auto value = std::invoke(member.get, std::as_const(record));
        if (ReadSkipping(key, [&] { Read(*it, value); })) std::invoke(member.set, record, std::move(value));
      } else {
        auto value = record.*member.ptr;
        if (ReadSkipping(key, [&] { Read(*it, value); })) record.*member.ptr = std::move(value);
      }
      return;
    }
    if constexpr (Member::kIsProperty) {
      auto value = std::invoke(member.get, std::as_const(record));
      Read(*it, value);
      std::invoke(member.set, record, std::move(value));
    } else {
      Read(*it, record.*member.ptr);
    }
  }
}

template <class T>
void Read(const engine::Json& node, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    value = node.is_boolean() && node.get<bool>();
  } else if constexpr (kUnsupported<T>) {
    LogUnsupported(TypeName<T>());
  } else if constexpr (kInteger<T>) {
    value = ReadInteger<T>(node);
  } else if constexpr (std::is_floating_point_v<T>) {
    // Stored as single precision: a number beyond the float range has no value (narrowing it is undefined).
    if (!node.is_number()) {
      value = T(0);
    } else {
      const double d = node.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw ReadError("value " + node.dump() + " does not fit " + std::string(TypeName<float>()));
      value = static_cast<T>(static_cast<float>(d));
    }
  } else if constexpr (DateTime<T>) {
    ReadTime(node, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = node.is_string() ? node.get<std::string>() : std::string();
  } else if constexpr (std::is_enum_v<T>) {
    // Any number becomes a value of the enumeration, also one that names no member.
    value = static_cast<T>(static_cast<std::underlying_type_t<T>>(ReadInteger<int64_t>(node)));
  } else if constexpr (Optional<T>) {
    using V = typename T::value_type;
    if constexpr (ObjectKind<V>) {
      if (value) Read(node, *value);
      else if (node.is_object() || node.is_array()) LogUnsupported(TypeName<T>());
    } else {
      V v{};
      Read(node, v);
      value = std::move(v);
    }
  } else if constexpr (Dictionary<T>) {
    if (node.is_object()) {
      value.clear();
      for (const auto& item : node.items()) {
        // Plain names, not a structured binding: the lambda below captures them.
        const std::string& name = item.key();
        const engine::Json& field = item.value();
        auto readEntry = [&] {
          auto key = ParseKey<typename T::key_type>(name);
          auto entry = FreshValue<typename T::mapped_type>();
          Read(field, entry);
          if (!value.emplace(std::move(key), std::move(entry)).second)
            throw ReadError("key \"" + name + "\" repeats a key of the dictionary");
        };
        if (activeSkipLog) ReadSkipping(name, readEntry);
        else readEntry();
      }
    } else if (node.is_array()) {
      LogUnsupported(TypeName<T>());
    }
  } else if constexpr (List<T>) {
    // An object node fills a list as a record without marks: nothing changes.
    if (node.is_array()) {
      value.clear();
      value.reserve(node.size());
      for (size_t i = 0; i < node.size(); ++i) {
        auto entry = FreshValue<typename T::value_type>();
        if (!activeSkipLog) Read(node[i], entry);
        else if (!ReadSkipping("[" + std::to_string(i) + "]", [&] { Read(node[i], entry); })) continue;
        value.push_back(std::move(entry));
      }
    }
  } else if constexpr (Record<T>) {
    if (node.is_object()) {
      auto members = T::VSDMembers();
      std::apply([&](const auto&... m) { (ReadMember<true>(node, value, m), ...); }, members);
      std::apply([&](const auto&... m) { (ReadMember<false>(node, value, m), ...); }, members);
    } else if (node.is_array()) {
      LogUnsupported(TypeName<T>());
    }
  } else {
    static_assert(kAlwaysFalse<T>, "not a serializable kind: give the record a VSDMembers table");
  }
}

}  // namespace KivSerialization::detail
