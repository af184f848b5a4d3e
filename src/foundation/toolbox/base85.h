// Non-negative integers as base-85 text with the RFC 1924 alphabet, most significant digit first,
// no padding. The player record keeps its daily-challenge day numbers in this form.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A character outside the alphabet; the text's other pieces can still be read.
class Base85FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Base85 {

// The 85 digits in digit order.
inline constexpr std::string_view BaseChars =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;<=>?@^_`{|}~";

// A negative value is written as its 32 bits read unsigned, so From gives it back.
std::string To(int32_t value);
// Sums digit x 85^position with 32-bit wrap-around; the empty text is 0. Throws Base85FormatError.
int32_t From(std::string_view text);

}  // namespace Base85
