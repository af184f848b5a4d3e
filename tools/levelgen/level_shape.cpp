/*
 * Picks a level's difficulty from a table of level ranges, and gives daily levels one fixed shape.
 */
#include "tools/levelgen/level_shape.h"

namespace levelgen {

LevelShape ShapeForLevel(int level) {
  struct Step {
    int lastLevel;
    LevelShape shape;
  };
  static constexpr Step kSteps[] = {
      {12, {3, 3, 2, 3, 20}},  {36, {4, 4, 3, 4, 20}},   {72, {4, 5, 3, 5, 20}},
      {144, {5, 5, 4, 6, 20}}, {240, {5, 6, 4, 6, 35}},  {480, {6, 6, 5, 7, 35}},
      {960, {6, 7, 5, 8, 35}}, {1440, {7, 7, 6, 8, 35}}, {1 << 30, {7, 7, 6, 9, 35}},
  };
  // The steps must stay in ascending order because the first match wins: level 36 gets the second
  // step, 37 the third.
  for (const Step& step : kSteps)
    if (level <= step.lastLevel) return step.shape;
  return kSteps[0].shape;
}

LevelShape DailyShape() { return {5, 6, 5, 7, 35}; }

}  // namespace levelgen
