// The shipped level series: the normal levels "1".."N" and one daily level per date key, each from
// its committed seed. Generating a prefix gives the same levels as the front of the full run.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/level_builder.h"
#include "tools/levelgen/level_file.h"
#include "tools/levelgen/lexicon.h"

namespace levelgen {

std::vector<BuiltLevel> GenerateNormalLevels(const Lexicon& lexicon, int count, std::string* error);
std::vector<BuiltLevel> GenerateDailyLevels(const Lexicon& lexicon, int count, std::string* error);

KeyedLevels NumberedKeys(const std::vector<BuiltLevel>& levels);
KeyedLevels DatedKeys(const std::vector<BuiltLevel>& levels, const std::vector<std::string>& dates);

}  // namespace levelgen
