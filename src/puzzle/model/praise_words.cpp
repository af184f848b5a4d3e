#include "puzzle/model/praise_words.h"

#include <vector>

#include "puzzle/model/game_random.h"

std::optional<std::string> PraiseWordsPicker::PickOneWord(bool all, bool advanced) {
  std::set<int>& used = all || advanced ? advancedPickedWords : commonPickedWords;
  for (;;) {
    std::vector<const PraiseRow*> candidates;
    int64_t total = 0;
    for (const PraiseRow& row : table_.Rows()) {
      if (row.Weight <= 0 || used.contains(row.Id)) continue;
      if (!all && row.AdvancedWords != (advanced ? 1 : 0)) continue;
      candidates.push_back(&row);
      total += row.Weight;
    }
    if (candidates.empty()) {
      if (used.empty()) return std::nullopt;
      used.clear();
      continue;
    }
    const auto r = static_cast<int64_t>(random_.NextBelow(static_cast<uint32_t>(total))) + 1;
    int64_t sum = 0;
    for (const PraiseRow* row : candidates) {
      sum += row->Weight;
      if (sum >= r) {
        used.insert(row->Id);
        return row->Title;
      }
    }
  }
}
