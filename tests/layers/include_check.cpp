/*
 * Finds includes that cross from one library to another without a link between them. It first
 * collects the known paths, then scans each owned file line by line, resolves quoted includes to a
 * known path and asks the link graph about the two owners. It works on text and path strings alone
 * and does not touch the disk.
 */
#include "layers/include_check.h"

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

namespace layers {
namespace {

// The target of a `#include "..."` line; angle includes name system and third-party headers.
std::optional<std::string> QuotedInclude(const std::string& line) {
  // Blanks may stand before and after the "#", so "  #  include" counts, while a line that begins
  // with "//" does not.
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return std::nullopt;
  const size_t end = line.find('"', at + 1);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(at + 1, end - at - 1);
}

std::string Join(const std::filesystem::path& dir, const std::string& include) {
  // Normalised so that "src/top" and "../mid/m.h" give "src/mid/m.h", the form in which known
  // paths are compared.
  return (dir / include).lexically_normal().generic_string();
}

}  // namespace

IncludeReport CheckIncludes(const LinkGraph& graph, const std::vector<SourceFile>& files,
                            const std::string& include_root) {
  std::set<std::string> known;
  for (const SourceFile& file : files) known.insert(file.path);

  IncludeReport report;
  for (const SourceFile& file : files) {
    const Library* from = graph.LibraryOf(file.path);
    if (!from) {
      report.unowned.push_back(file.path);
      continue;
    }
    std::istringstream lines(file.text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      const std::optional<std::string> include = QuotedInclude(line);
      if (!include) continue;
      std::string target = Join(std::filesystem::path(file.path).parent_path(), *include);
      if (!known.contains(target)) target = Join(include_root, *include);
      if (!known.contains(target)) continue;
      const Library* to = graph.LibraryOf(target);
      // Libraries are compared by address, so the graph must return the same object for each of a
      // library's files.
      if (!to || to == from) continue;
      // Counted before the link is judged, so allowed crossings are included.
      ++report.crossings;
      if (!graph.Reaches(from->name, to->name))
        report.unlinked.push_back(
            {.file = file.path, .line = number, .include = *include, .from = from->name, .to = to->name});
    }
  }
  return report;
}

std::string Describe(const UnlinkedInclude& include) {
  return include.file + ":" + std::to_string(include.line) + " includes \"" + include.include + "\": " +
         include.from + " does not link " + include.to;
}

}  // namespace layers
