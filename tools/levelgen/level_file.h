// The level files as shipped: one JSON object, keys in ascending order, one level per line so a
// regenerated file diffs level by level. The game's fallbacks depend on that key order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/json.h"

namespace levelgen {

using KeyedLevels = std::vector<std::pair<std::string, engine::Json>>;

std::string LevelFileText(const KeyedLevels& levels);

std::string NormalFileName(const std::string& language, int levelFile);  // "level_en_1"
std::string DailyFileName(const std::string& language);                  // "level_en_daily_challenge"

// Daily keys in the game's date form "yyyy.M.d" (no zero padding), every day from the first date
// ("yyyyMMdd", as the game configuration gives it) through December 31 of lastYear; empty when the
// first date does not parse.
std::vector<std::string> DailyKeys(const std::string& firstDate, int lastYear);

}  // namespace levelgen
