// Puzzle: the read-only description of one level (answers, alternatives, extra words, words of
// invalid length, bonus word, grid and placements, tips pattern, letter set) plus the few changes play
// makes to it. Words are lower-cased when read, so the content's case never decides a judgement.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/json.h"

enum class PuzzleType { CROSS = 0, DAILY_CHALLENGE = 1 };
const char* PuzzleTypeName(PuzzleType type);

class Puzzle {
 public:
  using Layout = std::array<int, 3>;  // x, y, direction (1 across, anything else down)

  Puzzle() = default;
  explicit Puzzle(const engine::Json& level);

  // Play changes
  // If `ans` is an answer, it and alternative optIdx change places.
  void SwapOption(int optIdx, const std::string& ans);
  void RemoveBonus() { BonusWords.clear(); }

  // Wheel letters
  // Every letter at its largest count in any one word, in order of first appearance, then shuffled
  // with seed lv (level 1 keeps the order).
  std::string AllLetter(int lv) const;
  static std::string AllLetter(int lv, const std::function<std::string(int)>& getLetter, int count);

  // Snapshot part "d": the current answers, alternatives and whether the bonus is gone.
  engine::Json ToJSON() const;
  bool FromJSON(const engine::Json& json);

  std::string Dump() const;

  std::vector<int> Order;
  std::vector<std::string> Answer;
  std::vector<std::string> Options;
  std::vector<std::string> BonusWords;
  std::vector<std::string> Extras;
  std::pair<int, int> CrossSize{0, 0};  // width, height
  std::vector<Layout> Layouts;
  std::vector<std::string> InvalidLengthWords;
  std::string Letters;
  std::string Tips;
  int32_t Hash = 0;

 private:
  void ReadNewMode(const engine::Json& level);
};
