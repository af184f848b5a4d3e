// Builds one level object around a base word: the base word's letters are the wheel, the answers are
// common words spelled from them laid out as a crossword, and every other word the wheel spells is
// sorted into alternatives, extra words and two-letter words.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "tools/levelgen/level_shape.h"
#include "tools/levelgen/lexicon.h"
#include "tools/levelgen/prng.h"

namespace levelgen {

// The roles a word takes in a level: target (the first answer), answer, alternative ("add"), extra
// word ("ext") and two-letter word ("shrt").
enum class WordRole { Target, Answer, Alternative, Extra, Short };
inline constexpr size_t kWordRoleCount = 5;

struct BuiltLevel {
  engine::Json json;
  int wheelSize = 0;
  std::vector<int> answerCommonness;  // one per answer
  // What the word lists and the contraction rule kept out of this level, by the role each word
  // would have been open to: targets of the base word's pool, and the wheel's words.
  std::array<std::vector<std::string>, kWordRoleCount> lost;
};

struct LevelRequest {
  const Word* base = nullptr;
  LevelShape shape;
  int answerCount = 0;  // wanted; the layout may place fewer, never below shape.answersMin
  bool withBonus = true;
  std::function<bool(const std::string&)> recentlyUsed;  // answers to avoid
  std::vector<std::string> lostTargets;                  // of the pool the base word came from
};

std::optional<BuiltLevel> BuildLevel(const Lexicon& lexicon, const LevelRequest& request, Prng& prng);

}  // namespace levelgen
