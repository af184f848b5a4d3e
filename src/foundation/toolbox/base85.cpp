/*
 * Converts between 32-bit integers and base-85 text by repeated division one way and
 * multiply-and-add the other. For example, 100 leaves 15 (F), then 1, giving "1F", and reading it
 * back gives 1 x 85 + 15.
 */
#include "foundation/toolbox/base85.h"

#include <algorithm>
#include <array>

namespace {

// Digit value per byte, -1 outside the alphabet.
const std::array<int8_t, 256>& CharValues() {
  static const std::array<int8_t, 256> values = [] {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (size_t i = 0; i < Base85::BaseChars.size(); ++i) {
      // The unsigned cast keeps a byte above 127 from becoming a negative index.
      table[static_cast<unsigned char>(Base85::BaseChars[i])] = static_cast<int8_t>(i);
    }
    return table;
  }();
  return values;
}

}  // namespace

namespace Base85 {

std::string To(int32_t value) {
  auto rest = static_cast<uint32_t>(value);
  std::string text;
  // Tests after the first digit, so 0 is written as "0" and not as empty text.
  do {
    text += BaseChars[rest % 85];
    rest /= 85;
  } while (rest != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

int32_t From(std::string_view text) {
  uint32_t value = 0;
  for (char c : text) {
    int8_t digit = CharValues()[static_cast<unsigned char>(c)];
    if (digit < 0) throw Base85FormatError("not a base-85 digit: '" + std::string(1, c) + "' in \"" + std::string(text) + "\"");
    value = value * 85u + static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(value);
}

}  // namespace Base85
