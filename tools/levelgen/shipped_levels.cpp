/*
 * Feeds the committed settings to GenerateSeries and pairs the results with their file keys.
 * Normal and daily levels have separate seeds, so changing the length of one series leaves the
 * other alone.
 */
#include "tools/levelgen/shipped_levels.h"

#include "tools/levelgen/level_series.h"
#include "tools/levelgen/level_shape.h"
#include "tools/levelgen/shipped_content.h"

namespace levelgen {

std::vector<BuiltLevel> GenerateNormalLevels(const Lexicon& lexicon, int count, std::string* error) {
  return GenerateSeries(lexicon, {kNormalSeed, count, ShapeForLevel, kBonusFromLevel, kRecentWindow}, error);
}

std::vector<BuiltLevel> GenerateDailyLevels(const Lexicon& lexicon, int count, std::string* error) {
  // The shape ignores the level number, and the bonus flag is on from level 1 instead of
  // kBonusFromLevel.
  return GenerateSeries(lexicon, {kDailySeed, count, [](int) { return DailyShape(); }, 1, kRecentWindow}, error);
}

KeyedLevels NumberedKeys(const std::vector<BuiltLevel>& levels) {
  KeyedLevels keyed;
  for (size_t i = 0; i < levels.size(); ++i) keyed.emplace_back(std::to_string(i + 1), levels[i].json);
  return keyed;
}

KeyedLevels DatedKeys(const std::vector<BuiltLevel>& levels, const std::vector<std::string>& dates) {
  KeyedLevels keyed;
  // Stops at the shorter list, so a level without a date or a date without a level is left out.
  for (size_t i = 0; i < levels.size() && i < dates.size(); ++i) keyed.emplace_back(dates[i], levels[i].json);
  return keyed;
}

}  // namespace levelgen
