// Praise pictures drawn by weight from the table "word_praise", with no picture repeated until its
// pool is used up. One picker per level screen, so the used sets run across the words of one level.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "foundation/toolbox/random_generator.h"
#include "gamedata/tables/table_word_praise.h"

class PraiseWordsPicker {
 public:
  PraiseWordsPicker(const VTableWordPraise& table, RandomGenerator& random) : table_(table), random_(random) {}

  // all: any row (recorded with the advanced ones); advanced: AdvancedWords 1; else AdvancedWords 0.
  // Rows whose weight is 0 or below are never drawn. Null when the pool has no drawable row.
  std::optional<std::string> PickOneWord(bool all, bool advanced);

  std::set<int> advancedPickedWords;
  std::set<int> commonPickedWords;

 private:
  const VTableWordPraise& table_;
  RandomGenerator& random_;
};
