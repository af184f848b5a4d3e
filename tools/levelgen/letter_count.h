// Letter multisets over a-z: what a wheel holds and whether a word can be spelled from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace levelgen {

struct LetterCount {
  std::array<uint8_t, 26> n{};
  uint32_t mask = 0;  // bit per letter present, a quick first test before the counts

  static LetterCount Of(std::string_view word) {
    LetterCount c;
    for (char ch : word) {
      const int i = ch - 'a';
      ++c.n[i];
      c.mask |= 1u << i;
    }
    return c;
  }

  bool Holds(const LetterCount& word) const {
    if ((word.mask & ~mask) != 0) return false;
    for (int i = 0; i < 26; ++i)
      if (word.n[i] > n[i]) return false;
    return true;
  }

  int Size() const {
    int total = 0;
    for (uint8_t k : n) total += k;
    return total;
  }
};

}  // namespace levelgen
