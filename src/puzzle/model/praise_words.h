// Praise pictures by weight from the table "word_praise", with no picture repeated until its pool is
// used up. One picker per level screen, so the used sets run across the words of one level.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>

class GameRandom;

struct PraiseRow {
  int Id = 0;
  std::string Name;
  std::string Title;  // picture name in the word atlas
  int Weight = 0;
  int AdvancedWords = 0;  // 1 advanced, 0 common
};

class IPraiseWords {
 public:
  virtual ~IPraiseWords() = default;
  virtual std::span<const PraiseRow> Rows() const = 0;  // in file order
};

class PraiseWordsPicker {
 public:
  PraiseWordsPicker(const IPraiseWords& table, GameRandom& random) : table_(table), random_(random) {}

  // all: any row (recorded with the advanced ones); advanced: AdvancedWords 1; else AdvancedWords 0.
  // Rows whose weight is 0 or below are never drawn. Null when the pool has no drawable row.
  std::optional<std::string> PickOneWord(bool all, bool advanced);

  std::set<int> advancedPickedWords;
  std::set<int> commonPickedWords;

 private:
  const IPraiseWords& table_;
  GameRandom& random_;
};
