// The few table values the level files must agree with, read straight from one group's table
// folder: the level file number and first daily date of the game configuration, and the sections
// and chapters that say how many levels there are and where each chapter starts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

struct ChapterSpan {
  int id = 0;
  int firstLevel = 0;
  int lastLevel = 0;
};

struct ShippedTables {
  int levelFile = 0;
  std::string firstDailyDate;  // "yyyyMMdd"
  int lastLevel = 0;           // end of the last section
  std::vector<ChapterSpan> chapters;
};

std::optional<ShippedTables> ReadShippedTables(const std::filesystem::path& groupDir, std::string* error);

}  // namespace levelgen
