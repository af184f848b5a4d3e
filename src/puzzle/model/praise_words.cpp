/*
 * Draws a praise title at random, with each row's chance in proportion to its weight, and notes
 * its id in a used set so that later calls pass over it.
 */
#include "puzzle/model/praise_words.h"

#include <algorithm>
#include <limits>
#include <vector>

std::optional<std::string> PraiseWordsPicker::PickOneWord(bool all, bool advanced) {
  std::set<int>& used = all || advanced ? advancedPickedWords : commonPickedWords;
  for (;;) {
    std::vector<const VTableWordPraise::Entry*> candidates;
    int64_t total = 0;
    for (const VTableWordPraise::EntryPtr& row : table_.entries()) {
      if (row->Weight <= 0 || used.contains(row->Id)) continue;
      if (!all && row->AdvancedWords != (advanced ? 1 : 0)) continue;
      candidates.push_back(row.get());
      total += row->Weight;
    }
    if (candidates.empty()) {
      // With nothing used, clearing would change nothing and the loop would never end.
      if (used.empty()) return std::nullopt;
      used.clear();
      continue;
    }
    total = std::min<int64_t>(total, std::numeric_limits<int32_t>::max() - 1);
    const int32_t r = random_.Next(1, static_cast<int32_t>(total) + 1);
    int64_t sum = 0;
    for (const VTableWordPraise::Entry* row : candidates) {
      // With weights 2 and 3, a draw of 1 or 2 takes the first row, 3 to 5 the second.
      sum += row->Weight;
      if (sum >= r) {
        used.insert(row->Id);
        return row->Title;
      }
    }
    // Reached only when the weights were capped above.
    used.insert(candidates.back()->Id);
    return candidates.back()->Title;
  }
}
