// The one integer parser of the program: the whole text is a decimal integer of T's range, with an
// optional leading '-' (for signed T) and nothing else: "12" yes; "", " 1", "12x", "1e3" and
// out-of-range text no; "+1" only with PlusSign::Allowed. Readers that allow white space trim first.
#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace engine {

enum class PlusSign { Refused, Allowed };

template <std::integral T>
std::optional<T> ParseInt(std::string_view text, PlusSign plus = PlusSign::Refused) {
  if (plus == PlusSign::Allowed && text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace engine
