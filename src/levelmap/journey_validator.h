// The rules the journey needs of the map tables ("chapter", "section", "decoration") and the fish
// table. Content that breaks one is refused before any record is built; each problem names its
// table, its row key and the rule.
#pragma once

#include <optional>
#include <string>
#include <vector>

class VTableManager;

struct JourneyProblem {
  std::string table;
  std::string row;
  std::string rule;
};

std::vector<JourneyProblem> ValidateJourney(const VTableManager& tables);
// One line per problem: "[LevelMapLogic] refused table {table} row {row}: {rule}".
void LogJourneyProblems(const std::vector<JourneyProblem>& problems);
// A list of decimal integers joined by single commas, no empty piece; nothing when it is not.
std::optional<std::vector<int>> ParseIdList(const std::string& text);
