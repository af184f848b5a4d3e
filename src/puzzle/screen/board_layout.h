// Fitting a level's grid into the board rectangle, and the order in which the cells appear: a
// wave from the board's centre outwards.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "puzzle/model/letter_cell.h"

inline constexpr float DISPLAY_AREA_MAX_SCALE = 1.113f;
// Time a cell takes to grow in, and the latest start of the outermost ring.
inline constexpr float kCellDisplayTime = 0.8f;
inline constexpr float kBoardWaveSpread = 0.2f;

struct CellInfo {
  engine::Vector2 pos;  // the cell centre relative to the board rectangle's centre
  LetterCell* view = nullptr;
};

struct BoardGrid {
  float scale = 0;                          // displayLetterScale
  std::vector<std::vector<CellInfo>> rows;  // rows[y][x], row 0 on top
};

// areaSize: the board rectangle; columns x rows: the level's CrossSize; baseSize: the cell template's width.
BoardGrid CalcDisplayAreaLetter(engine::Vector2 areaSize, int columns, int rows, float baseSize);

// Seconds after the wave starts at which the cell at `coordinate` starts to appear.
float CellAppearDelay(CellCoordinate coordinate, int columns, int rows);

// Seconds after the exit starts at which the cell at `coordinate` starts to fall: bottom-right first.
float CellFallDelay(CellCoordinate coordinate, int columns, int rows);

// Scale of wheel letters for a wheel of `count` letters.
float LetterScale(int count);
