// A closed interval [Min, Max] of any ordered type.
#pragma once

#include <string>

#include "foundation/toolbox/format.h"

namespace KivSDK {

// Holds two inclusive bounds and compares using operator< alone. Inverted bounds are accepted and
// show up only in IsValid.
template <class T>
struct Range {
  constexpr Range() = default;
  constexpr Range(T min, T max) : Min(min), Max(max) {}

  constexpr bool IsValid() const { return !(Max < Min); }
  constexpr bool ContainsValue(const T& value) const { return !(value < Min) && !(Max < value); }
  // Within [0, 10], -3 gives 0, 12 gives 10, and 10 itself passes through unchanged.
  constexpr T Clamp(const T& value) const {
    if (value < Min) return Min;
    if (!(Max < value)) return value;
    return Max;
  }
  std::string ToString() const { return Format("[{0} - {1}]", Min, Max); }

  T Min{};
  T Max{};
};

}  // namespace KivSDK
