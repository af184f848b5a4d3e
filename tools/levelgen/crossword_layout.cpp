/*
 * Builds a crossword greedily and repeats the whole build to find a better one. Each attempt puts
 * the first word at the origin, then tries every crossing of the next word with the words already
 * placed, asks the board whether it fits and keeps the best score. The board is a sparse map, so
 * coordinates may run negative until the attempt ends and shifts everything to (0, 0). All
 * attempts draw from the same generator in turn, which is what makes their tie-breaks differ.
 */
#include "tools/levelgen/crossword_layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

namespace levelgen {
namespace {

// The two flags tell which directions already run through the cell. Fit refuses a second word in
// the same direction, so a cell never gets more than two.
struct Cell {
  char letter = 0;
  bool across = false;
  bool down = false;
};

class Board {
 public:
  const Cell* At(int x, int y) const {
    auto it = cells_.find({x, y});
    return it == cells_.end() ? nullptr : &it->second;
  }
  bool Empty(int x, int y) const { return At(x, y) == nullptr; }

  // Crossings the word would make there, or -1 when it cannot go there.
  int Fit(const std::string& word, Placement p) const {
    const int dx = p.across ? 1 : 0, dy = p.across ? 0 : 1;
    // The cells just before and just after the word must be free, or its letters would join a
    // longer run.
    if (!Empty(p.x - dx, p.y - dy)) return -1;
    const int n = static_cast<int>(word.size());
    if (!Empty(p.x + dx * n, p.y + dy * n)) return -1;
    int crossings = 0;
    for (int k = 0; k < n; ++k) {
      const int x = p.x + dx * k, y = p.y + dy * k;
      if (const Cell* c = At(x, y)) {
        // A filled cell's side neighbours are not tested, since they belong to the word being
        // crossed; on a free cell, a side neighbour would make two words touch.
        if (c->letter != word[k] || (p.across ? c->across : c->down)) return -1;
        ++crossings;
      } else if (!Empty(x + dy, y + dx) || !Empty(x - dy, y - dx)) {
        return -1;
      }
    }
    return crossings;
  }

  void Put(const std::string& word, Placement p) {
    for (size_t k = 0; k < word.size(); ++k) {
      const auto [x, y] = p.Cell(k);
      Cell& c = cells_[{x, y}];
      c.letter = word[k];
      (p.across ? c.across : c.down) = true;
      minX_ = std::min(minX_, x), maxX_ = std::max(maxX_, x);
      minY_ = std::min(minY_, y), maxY_ = std::max(maxY_, y);
    }
  }

  // Box size after adding the word.
  std::pair<int, int> BoxWith(const std::string& word, Placement p) const {
    // With five letters across from (0, 0), a three-letter word down from (2, -1) ends at y 1, so
    // the box becomes 5 by 3.
    const int n = static_cast<int>(word.size());
    const int x1 = p.across ? p.x + n - 1 : p.x, y1 = p.across ? p.y : p.y + n - 1;
    return {std::max(maxX_, x1) - std::min(minX_, p.x) + 1, std::max(maxY_, y1) - std::min(minY_, p.y) + 1};
  }
  int MinX() const { return minX_; }
  int MinY() const { return minY_; }
  std::pair<int, int> Box() const { return {maxX_ - minX_ + 1, maxY_ - minY_ + 1}; }

 private:
  std::map<std::pair<int, int>, Cell> cells_;
  // The limits start inside out so that the first Put sets all four; the box means nothing before
  // that.
  int minX_ = INT_MAX, maxX_ = INT_MIN, minY_ = INT_MAX, maxY_ = INT_MIN;
};

CrosswordLayout Attempt(const std::vector<std::string>& words, const LayoutLimits& limits, Prng& prng) {
  CrosswordLayout out;
  Board board;
  for (const std::string& word : words) {
    if (out.words.size() >= limits.maxWords) break;
    if (out.words.empty()) {
      // A first word wider than the board is skipped, and the next one takes the origin instead.
      if (static_cast<int>(word.size()) > limits.maxWidth) continue;
      board.Put(word, {0, 0, true});
      out.words.push_back(word);
      out.places.push_back({0, 0, true});
      continue;
    }
    // Candidates: every shared letter of every placed word, crossing it at right angles.
    Placement best;
    long bestScore = LONG_MIN;
    int bestCrossings = 0;
    for (size_t w = 0; w < out.words.size(); ++w) {
      const std::string& other = out.words[w];
      const Placement& op = out.places[w];
      for (size_t i = 0; i < other.size(); ++i) {
        for (size_t j = 0; j < word.size(); ++j) {
          if (other[i] != word[j]) continue;
          // (cx, cy) is the shared cell, and the new word starts j letters before it. For "water"
          // across at (0, 0) and "ate", the shared t has i = 2 and j = 1, so "ate" goes down from
          // (2, -1). One crossing in a 5 by 3 box scores 1000 - 150 - 10, plus the random part.
          const int cx = op.x + (op.across ? static_cast<int>(i) : 0);
          const int cy = op.y + (op.across ? 0 : static_cast<int>(i));
          Placement p{op.across ? cx : cx - static_cast<int>(j), op.across ? cy - static_cast<int>(j) : cy, !op.across};
          const int crossings = board.Fit(word, p);
          if (crossings < 1) continue;
          auto [bw, bh] = board.BoxWith(word, p);
          if (bw > limits.maxWidth || bh > limits.maxHeight) continue;
          // Crossings first, then a squarish small box; the random part breaks ties differently per attempt.
          const long score =
              crossings * 1000L - bw * bh * 10L - std::abs(bw - bh) * 5L + static_cast<long>(prng.Below(8));
          if (score > bestScore) bestScore = score, best = p, bestCrossings = crossings;
        }
      }
    }
    if (bestScore == LONG_MIN) continue;
    board.Put(word, best);
    out.words.push_back(word);
    out.places.push_back(best);
    out.crossings += bestCrossings;
  }
  // Only the placements move; the board keeps its old coordinates, and its box size does not
  // depend on them.
  for (Placement& p : out.places) p.x -= board.MinX(), p.y -= board.MinY();
  if (!out.words.empty()) std::tie(out.width, out.height) = board.Box();
  return out;
}

}  // namespace

CrosswordLayout LayOut(const std::vector<std::string>& words, const LayoutLimits& limits, Prng& prng) {
  CrosswordLayout best;
  for (int a = 0; a < limits.attempts; ++a) {
    CrosswordLayout next = Attempt(words, limits, prng);
    // Tuples compare left to right, and the negated area makes a smaller box the larger key: -24
    // beats -25. On equal keys the earlier attempt stays.
    const auto key = [](const CrosswordLayout& l) {
      return std::make_tuple(l.words.size(), l.crossings, -l.width * l.height);
    };
    if (a == 0 || key(next) > key(best)) best = std::move(next);
  }
  return best;
}

}  // namespace levelgen
