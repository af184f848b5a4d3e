// The mark of a serialized member, and the table in which a record declares its marked members.
// C++ cannot list a class's members at run time, so a record lists them once, next to its fields:
//
//   struct ItemInfo {
//     int64_t Count = 0;
//     bool LockStatus = false;
//     static auto VSDMembers() {
//       using namespace KivSerialization;
//       return std::tuple{Field("Count", &ItemInfo::Count, VSD{.key = "c"}),
//                         Field("LockStatus", &ItemInfo::LockStatus, VSD{.key = "ls"})};
//     }
//   };
//
// Properties (getter and setter pairs) are visited before fields whatever their place in the table;
// a derived record appends its base's table after its own members:
//   std::tuple_cat(std::tuple{...own...}, Base::VSDMembers()).
// An enumeration that keys a dictionary names its members through VSDEnumNames, found next to it.
#pragma once

#include <optional>
#include <ranges>
#include <string_view>
#include <type_traits>

struct VSD {
  std::string_view key = {};  // the JSON key; empty: the member's own name
  bool NoSerialize = false;    // with a key only: the member is read but never written
};

namespace KivSerialization {

// Descriptors
template <class Owner, class M>
struct FieldMember {
  static constexpr bool kIsProperty = false;
  std::string_view name;
  M Owner::*ptr;
  VSD mark;
};

template <class Get, class Set>
struct PropertyMember {
  static constexpr bool kIsProperty = true;
  std::string_view name;
  Get get;  // const member function answering the value
  Set set;  // member function taking the value
  VSD mark;
};

template <class Owner, class M>
constexpr FieldMember<Owner, M> Field(std::string_view name, M Owner::*ptr, VSD mark = {}) {
  return {name, ptr, mark};
}

template <class Get, class Set>
  requires std::is_member_function_pointer_v<Get> && std::is_member_function_pointer_v<Set>
constexpr PropertyMember<Get, Set> Property(std::string_view name, Get get, Set set, VSD mark = {}) {
  return {name, get, set, mark};
}

// The mark that decides a member's key: its own when it names a key; otherwise one keyed by the
// member's name, and then its NoSerialize flag counts for nothing.
template <class Member>
constexpr VSD GetVSD(const Member& member) {
  if (!member.mark.key.empty()) return member.mark;
  return VSD{.key = member.name, .NoSerialize = false};
}

template <class T>
concept Record = requires { T::VSDMembers(); };

// Enumeration names
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { VSDEnumNames(e) } -> std::ranges::range;
};

template <NamedEnum E>
constexpr std::optional<std::string_view> NameOf(E value) {
  for (const auto& entry : VSDEnumNames(E{}))
    if (entry.value == value) return entry.name;
  return std::nullopt;
}

template <NamedEnum E>
constexpr std::optional<E> ValueOf(std::string_view name) {
  for (const auto& entry : VSDEnumNames(E{}))
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

}  // namespace KivSerialization
