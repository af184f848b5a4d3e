// The rule half of building a crossword board: one cell per occupied grid position (a crossing is one
// shared cell), one CrossAnswer per answer in layout order, the cell-to-order map, then the reset
// and snapshot restore of RetrieveAnswerState. The screen supplies the cells (pooled views); tools
// and tests use BoardCells.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "puzzle/model/game_play_data.h"

using CellFactory = std::function<LetterCell*(CellCoordinate)>;

void BuildBoard(GamePlayData& data, const CellFactory& makeCell);

// The same build spread over frames: each PlaceUntilYield places characters (crossings included)
// until seven more are placed, and answers true when the caller should yield a frame; the call that
// finds nothing left closes the board (RetrieveAnswerState) and answers false.
class BoardBuildSteps {
 public:
  static constexpr int kCharactersPerFrame = 7;

  BoardBuildSteps(GamePlayData& data, CellFactory makeCell) : data_(data), makeCell_(std::move(makeCell)) {}
  bool PlaceUntilYield();
  bool Done() const { return done_; }

 private:
  void PlaceAnswer(size_t answer);
  bool PlaceCharacter(size_t answer, size_t character);  // false: the rest of the word lies outside the grid
  void CloseAnswer(size_t answer);

  GamePlayData& data_;
  CellFactory makeCell_;
  std::map<CellCoordinate, LetterCell*> grid_;
  size_t answer_ = 0, character_ = 0;
  std::vector<LetterCell*> cells_;
  int placedSinceYield_ = 0;
  bool done_ = false;
};

// Cells owned in one place, for a board without views.
class BoardCells {
 public:
  LetterCell* Make(CellCoordinate coordinate);
  CellFactory Factory() {
    return [this](CellCoordinate c) { return Make(c); };
  }

 private:
  std::deque<LetterCell> cells_;
};
