/*
 * Plain arithmetic for placing a level's grid and timing its cells; nothing is kept between calls,
 * and an empty grid returns early before a division.
 */
#include "puzzle/screen/board_layout.h"

#include <algorithm>
#include <cmath>

BoardGrid CalcDisplayAreaLetter(engine::Vector2 areaSize, int columns, int rows, float baseSize) {
  BoardGrid grid;
  if (columns <= 0 || rows <= 0) return grid;
  const float pitchAtOne = baseSize + 4;
  // The tighter axis sets the scale so that the whole grid fits: 700 x 700 with 10 columns, 7 rows
  // and base 66 gives min(1, 1.43) = 1, under the cap.
  grid.scale = std::min(DISPLAY_AREA_MAX_SCALE,
                        std::min(areaSize.x / columns / pitchAtOne, areaSize.y / rows / pitchAtOne));
  const float pitch = pitchAtOne * grid.scale;
  grid.rows.resize(rows);
  for (int r = 0; r < rows; ++r) {
    grid.rows[r].resize(columns);
    for (int k = 0; k < columns; ++k)
      grid.rows[r][k].pos = {(k + 0.5f - columns / 2.0f) * pitch, (rows / 2.0f - r - 0.5f) * pitch};
  }
  return grid;
}

float CellAppearDelay(CellCoordinate coordinate, int columns, int rows) {
  const float hw = columns * 0.5f, hh = rows * 0.5f;
  if (hw <= 0 || hh <= 0) return 0;
  const auto [x, y] = coordinate;
  return kBoardWaveSpread * std::max(std::fabs(x + 0.5f - hw) / hw, std::fabs(y + 0.5f - hh) / hh);
}

float LetterScale(int count) {
  if (count > 6) return 0.8f;
  if (count < 5) return 1.0f;
  return 0.88f;
}

float CellFallDelay(CellCoordinate coordinate, int columns, int rows) {
  const int sum = columns + rows;
  if (sum <= 0) return 0;
  // On a 5 x 5 board cell (0, 0) waits 0.5 s and cell (4, 4) waits 2 * 0.5 / 10 = 0.1 s.
  return static_cast<float>(sum - coordinate.first - coordinate.second) * 0.5f / static_cast<float>(sum);
}
