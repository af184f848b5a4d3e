// A run of levels built one after another from one seed: each level's shape comes from its number,
// and no answer repeats within the recent window. The same seed and lists give the same levels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/levelgen/level_builder.h"
#include "tools/levelgen/level_shape.h"
#include "tools/levelgen/lexicon.h"

namespace levelgen {

struct SeriesOptions {
  uint64_t seed = 0;
  int count = 0;
  std::function<LevelShape(int)> shape;  // by level number, from 1
  int bonusFromLevel = 1;
  int recentWindow = 40;
};

// Fails (empty result and an error) only when some level cannot be built at all.
std::vector<BuiltLevel> GenerateSeries(const Lexicon& lexicon, const SeriesOptions& options, std::string* error);

}  // namespace levelgen
