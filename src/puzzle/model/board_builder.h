// The rule half of building a crossword board: one cell per occupied grid position (a crossing is one
// shared cell), one CrossAnswer per answer in layout order, the cell-to-order map, then the reset
// and snapshot restore of RetrieveAnswerState. The screen supplies the cells (pooled views); tools
// and tests use BoardCells.
#pragma once

#include <deque>
#include <functional>

#include "puzzle/model/game_play_data.h"

using CellFactory = std::function<LetterCell*(CellCoordinate)>;

void BuildBoard(GamePlayData& data, const CellFactory& makeCell);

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
