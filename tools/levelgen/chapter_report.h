// The generator's summary per chapter: wheel sizes, answer counts and how common the answers are.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/level_builder.h"
#include "tools/levelgen/shipped_tables.h"

namespace levelgen {

std::string ChapterReport(const std::vector<BuiltLevel>& levels, const std::vector<ChapterSpan>& chapters);
// One line for a run of levels with no chapters (the daily file).
std::string RunReport(const std::string& name, const std::vector<BuiltLevel>& levels);
// What the word lists and the contraction rule took from each role over a run: distinct words and,
// for the wheel's roles, how many levels lost any.
std::string LossReport(const std::string& name, const std::vector<BuiltLevel>& levels);

}  // namespace levelgen
