// How hard a level is: the size of its wheel, how many answers it has and how common they must be.
// Levels start with three-letter wheels and two or three answers and grow to seven-letter wheels.
#pragma once

namespace levelgen {

struct LevelShape {
  int wheelMin = 3;
  int wheelMax = 3;
  int answersMin = 2;
  int answersMax = 3;
  int maxCommonness = 20;  // answers come from scowl sizes up to this one
};

LevelShape ShapeForLevel(int level);
// Daily levels are all of one middle difficulty, so a day never surprises a new player.
LevelShape DailyShape();

}  // namespace levelgen
