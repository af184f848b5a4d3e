// An integer that knows whether a value was ever set; unset, it reads 0.
#pragma once

#include <cstdint>
#include <string>

class NullableInt {
 public:
  constexpr NullableInt() = default;
  constexpr NullableInt(int32_t value) : init_(true), val_(value) {}  // NOLINT: converts like an int

  constexpr int32_t Value() const { return val_; }
  constexpr void SetValue(int32_t value) {
    val_ = value;
    init_ = true;
  }
  constexpr bool HasValue() const { return init_; }
  constexpr operator int32_t() const { return val_; }  // NOLINT: converts like an int
  std::string ToString() const { return std::to_string(val_); }

 private:
  bool init_ = false;
  int32_t val_ = 0;
};
