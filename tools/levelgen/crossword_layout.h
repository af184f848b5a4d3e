// Lays answers out as one connected crossword: every word after the first crosses a placed word at a
// shared letter, no cell holds more than two answers, and words never touch side by side, so the
// board shows no letters in a row that are not an answer.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/prng.h"

namespace levelgen {

struct Placement {
  int x = 0;
  int y = 0;
  bool across = true;

  // Column and row of the word's letter k.
  std::pair<int, int> Cell(size_t k) const {
    const int step = static_cast<int>(k);
    return across ? std::pair{x + step, y} : std::pair{x, y + step};
  }
};

struct CrosswordLayout {
  std::vector<std::string> words;  // the words that found a place, in placement order
  std::vector<Placement> places;   // same index as words; the bounding box starts at (0, 0)
  int width = 0;
  int height = 0;
  int crossings = 0;
};

struct LayoutLimits {
  int maxWidth = 10;
  int maxHeight = 10;
  int attempts = 6;
  size_t maxWords = 99;  // placing stops once this many words are on the board
};

// Places the words in the order given (the first one across at the origin); a word that fits nowhere
// is left out. Of several attempts with different tie-breaks, the one placing the most words wins,
// then the one with the most crossings, then the smallest box.
CrosswordLayout LayOut(const std::vector<std::string>& words, const LayoutLimits& limits, Prng& prng);

}  // namespace levelgen
