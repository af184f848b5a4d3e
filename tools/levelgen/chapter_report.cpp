/*
 * Turns built levels into the generator's plain text summaries. ChapterReport and RunReport hand a
 * run of levels to one shared formatter, which collects minimum, maximum, sums and commonness
 * tallies in a single pass and prints one line. LossReport works apart from it and gathers the
 * words the levels recorded as lost, role by role.
 */
#include "tools/levelgen/chapter_report.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace levelgen {
namespace {

// Covers the half-open index range [from, to), cut at the end of levels. The range must hold at
// least one level, because the averages divide by its size; ChapterReport's break and RunReport's
// empty test keep from inside the vector.
std::string Line(const std::string& name, const std::vector<BuiltLevel>& levels, size_t from, size_t to) {
  int wheelMin = 99, wheelMax = 0, ansMin = 99, ansMax = 0;
  double wheelSum = 0, ansSum = 0;
  int common[3] = {0, 0, 0}, total = 0;  // scowl sizes 10, 20, 35
  for (size_t i = from; i < to && i < levels.size(); ++i) {
    const BuiltLevel& l = levels[i];
    const int answers = static_cast<int>(l.answerCommonness.size());
    wheelMin = std::min(wheelMin, l.wheelSize), wheelMax = std::max(wheelMax, l.wheelSize);
    ansMin = std::min(ansMin, answers), ansMax = std::max(ansMax, answers);
    wheelSum += l.wheelSize, ansSum += answers;
    for (int c : l.answerCommonness) ++common[c <= 10 ? 0 : c <= 20 ? 1 : 2], ++total;
  }
  const double n = static_cast<double>(std::min(to, levels.size()) - from);
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "%-12s %5zu-%-5zu  wheel %d-%d (avg %.1f)  answers %d-%d (avg %.1f)  "
                "size10 %3.0f%%  size20 %3.0f%%  size35 %3.0f%%\n",
                name.c_str(), from + 1, std::min(to, levels.size()), wheelMin, wheelMax, wheelSum / n, ansMin, ansMax,
                ansSum / n, 100.0 * common[0] / total, 100.0 * common[1] / total, 100.0 * common[2] / total);
  return buf;
}

}  // namespace

std::string ChapterReport(const std::vector<BuiltLevel>& levels, const std::vector<ChapterSpan>& chapters) {
  std::string text;
  for (const ChapterSpan& c : chapters) {
    if (static_cast<size_t>(c.firstLevel) > levels.size()) break;
    // Chapter levels count from 1 with the last one included, so 11 to 20 becomes from 10, to 20.
    // With only 15 levels built, the line shows 11-15 and averages over 5.
    text += Line("chapter " + std::to_string(c.id), levels, c.firstLevel - 1, c.lastLevel);
  }
  return text;
}

std::string LossReport(const std::string& name, const std::vector<BuiltLevel>& levels) {
  // Indexed by WordRole, so the names must stay in the enum's order.
  static constexpr const char* kRoleNames[kWordRoleCount] = {"target", "answer", "add", "ext", "shrt"};
  std::string text = name + " lost:";
  for (size_t role = 0; role < kWordRoleCount; ++role) {
    std::set<std::string> words;
    int levelsLosing = 0;
    for (const BuiltLevel& l : levels) {
      words.insert(l.lost[role].begin(), l.lost[role].end());
      levelsLosing += l.lost[role].empty() ? 0 : 1;
    }
    text += std::string("  ") + kRoleNames[role] + " " + std::to_string(words.size()) + " words";
    if (role != static_cast<size_t>(WordRole::Target)) text += " in " + std::to_string(levelsLosing) + " levels";
  }
  return text + "\n";
}

std::string RunReport(const std::string& name, const std::vector<BuiltLevel>& levels) {
  return levels.empty() ? std::string() : Line(name, levels, 0, levels.size());
}

}  // namespace levelgen
