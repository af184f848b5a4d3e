// Whole-text integer parsing for snapshot pieces: "12" yes, "12x", "" and out-of-range text no.
#pragma once

#include <charconv>
#include <string_view>

namespace puzzle {

inline bool ParseInt(std::string_view text, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  out = value;
  return true;
}

}  // namespace puzzle
