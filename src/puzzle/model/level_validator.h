// The one check of a level object, run by the game whenever it builds a Puzzle and by the authoring
// tool before it writes a level file. A level that fails is never played: the reader logs the rule
// and falls back to a level that passes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/json.h"
#include "engine/core/result.h"

namespace puzzle {

// The widest and tallest grid a level may have; coordinates are checked against the grid before any sum.
inline constexpr int64_t kMaxGridSide = 256;

using LevelCheck = engine::Result;  // error: the first rule broken, for the log line

// Words are judged in lower case, so upper-case letters in the data are accepted here (the reader
// lower-cases them); anything else than letters a-z after lower-casing is not.
LevelCheck ValidateLevel(const engine::Json& level);

}  // namespace puzzle
