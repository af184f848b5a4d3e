// The value kinds of the serializer and the small helpers its reader and writer share.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/persist/vsd.h"

namespace KivSerialization {

// Thrown inside a read, answered to the caller as a failed ReadResult.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Kinds that write nothing and read nothing, as a warning.
template <class T>
inline constexpr bool kUnsupported =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, char32_t> || std::is_same_v<T, long double>;

template <class T>
inline constexpr bool kInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !kUnsupported<T>;

template <class T>
struct IsTimePoint : std::false_type {};
template <class D>
struct IsTimePoint<std::chrono::sys_time<D>> : std::true_type {};
template <class D>
struct IsTimePoint<std::chrono::local_time<D>> : std::true_type {};
template <class T>
concept DateTime = IsTimePoint<T>::value;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
concept Optional = IsOptional<T>::value;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
concept List = IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>;

template <class T>
concept Dictionary = requires(T& d) {
  typename T::key_type;
  typename T::mapped_type;
  d.clear();
  d.emplace(std::declval<typename T::key_type>(), std::declval<typename T::mapped_type>());
} && !std::is_same_v<T, std::string>;

// Records, lists and dictionaries: filled in place, never made by the reader.
template <class T>
concept ObjectKind = Record<T> || List<T> || Dictionary<T>;

// The type's name for log lines (the compiler's spelling).
template <class T>
std::string_view TypeName() {
  std::string_view s = __PRETTY_FUNCTION__;
  size_t from = s.find("T = ");
  if (from == std::string_view::npos) return s;
  from += 4;
  size_t to = s.find_first_of(";]", from);
  return s.substr(from, to - from);
}

void LogUnsupported(std::string_view typeName);
void LogNullMember(bool isProperty, std::string_view name);

// A single-precision value as the double nearest its shortest decimal text, so it prints as "0.1",
// and still narrows back to exactly the same float.
double FloatNode(float value);

// Decimal text as an integer the way a dictionary key is parsed: blanks around it and a sign allowed.
std::optional<int64_t> ParseIntegerKey(std::string_view text);
std::optional<uint64_t> ParseUnsignedKey(std::string_view text);

}  // namespace detail
}  // namespace KivSerialization
