/*
 * Reads three tab-separated tables by column position and joins them: chapters name sections, and
 * sections give level numbers. A file that cannot be opened simply yields no rows, and the test at
 * the end of ReadShippedTables catches the values left at zero or empty.
 */
#include "tools/levelgen/shipped_tables.h"

#include <fstream>
#include <map>
#include <sstream>

namespace levelgen {
namespace {

std::vector<std::vector<std::string>> ReadRows(const std::filesystem::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::stringstream pieces(line);
    std::string cell;
    while (std::getline(pieces, cell, '\t')) cells.push_back(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Gives 0 for a column past the end of the row and for text that is no number. Rows can be short
// because ReadRows adds no cell after a final tab.
int ToInt(const std::vector<std::string>& row, size_t column) {
  return column < row.size() ? std::atoi(row[column].c_str()) : 0;
}

}  // namespace

std::optional<ShippedTables> ReadShippedTables(const std::filesystem::path& groupDir, std::string* error) {
  ShippedTables tables;
  for (const auto& row : ReadRows(groupDir / "game_config.tsv")) {
    // Column 83 is read below, so the row needs at least 84 cells.
    if (ToInt(row, 0) != 1 || row.size() < 84) continue;
    tables.levelFile = ToInt(row, 1);
    tables.firstDailyDate = row[83];
  }
  std::map<int, std::pair<int, int>> sections;
  for (const auto& row : ReadRows(groupDir / "section.tsv")) {
    sections[ToInt(row, 0)] = {ToInt(row, 2), ToInt(row, 3)};
    // The last row read wins, so the sections have to be listed in level order.
    tables.lastLevel = ToInt(row, 3);
  }
  for (const auto& row : ReadRows(groupDir / "chapter.tsv")) {
    auto first = sections.find(ToInt(row, 2)), last = sections.find(ToInt(row, 3));
    if (first == sections.end() || last == sections.end()) {
      *error = "chapter " + row[0] + " names a missing section";
      return std::nullopt;
    }
    // With sections covering levels 1 to 12 and 13 to 24, a chapter from the first to the second
    // covers 1 to 24.
    tables.chapters.push_back({ToInt(row, 0), first->second.first, last->second.second});
  }
  if (tables.levelFile <= 0 || tables.lastLevel <= 0 || tables.chapters.empty()) {
    *error = "game configuration, sections or chapters missing in " + groupDir.string();
    return std::nullopt;
  }
  return tables;
}

}  // namespace levelgen
