// CrossAnswer: one answer on the board, with its cells from first letter to last (a crossing cell is
// the same LetterCell in both answers; the board owns the cells). HintTarget: one cell of an answer
// chosen for a hint, a decoration or the butterfly.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "puzzle/model/letter_cell.h"

class CrossAnswer {
 public:
  CrossAnswer(std::vector<LetterCell*> cells, std::string word, int direction, int order, bool bonus);
  virtual ~CrossAnswer() = default;

  // Cells
  const std::vector<LetterCell*>& Letters() const { return letters_; }
  const std::vector<LetterCell*>& GetLetters() const { return letters_; }
  LetterCell* TryGetLetter(int index) const;
  int GetHintableCount() const;
  int HideCount() const;
  bool HasBonus() const;
  int GetCountByRevealReason(RevealReason reason) const;
  // The first cell that has all the bits (HasOverlay) or shares one (AndOverlay); null when none.
  LetterCell* HasOverlay(int bits) const;
  LetterCell* AndOverlay(int bits) const;

  // Judging
  bool CanFill(const std::string& word) const;
  bool IsDuplicateWith(const std::string& word) const { return found_ && Content == word; }
  // 1: found before; 0: a cell is still open; 2: completed now (cells shown unless onlyCheck).
  int TryFillAnswer(bool onlyCheck);
  bool Found() const { return found_; }

  // Snapshot
  virtual engine::Json ToJSON() const;
  virtual bool FromJSON(const engine::Json& json);
  // Whether FromJSON would take only sound values: cells of known ranges, and a word of the answer's
  // length that is one of `words` (the level's answers and alternatives).
  static bool IsValidJSON(const engine::Json& json, size_t cellCount, const std::vector<std::string>& words);
  virtual std::string ToString() const;

  std::string Content;
  bool IsBonus = false;
  int Direction = 1;
  int Order = 0;

 private:
  std::vector<LetterCell*> letters_;
  bool found_ = false;
};

struct HintTarget {
  CrossAnswer* ans = nullptr;
  int index = 0;
  int orderCache = -1;

  LetterCell* View() const { return ans->Letters()[static_cast<size_t>(index)]; }
  std::string Content() const { return ans->Content.substr(static_cast<size_t>(index), 1); }
  // The first hidden cell after index in the same answer, or null.
  LetterCell* NextButterfly() const;
};
