// Builds one level object around a base word: the base word's letters are the wheel, the answers are
// common words spelled from them laid out as a crossword, and every other word the wheel spells is
// sorted into alternatives, extra words and two-letter words.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "tools/levelgen/level_shape.h"
#include "tools/levelgen/lexicon.h"
#include "tools/levelgen/prng.h"

namespace levelgen {

struct BuiltLevel {
  engine::Json json;
  int wheelSize = 0;
  std::vector<int> answerCommonness;  // one per answer
};

struct LevelRequest {
  const Word* base = nullptr;
  LevelShape shape;
  int answerCount = 0;  // wanted; the layout may place fewer, never below shape.answersMin
  bool withBonus = true;
  std::function<bool(const std::string&)> recentlyUsed;  // answers to avoid
};

std::optional<BuiltLevel> BuildLevel(const Lexicon& lexicon, const LevelRequest& request, Prng& prng);

}  // namespace levelgen
