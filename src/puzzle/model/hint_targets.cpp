// Which cells hints, decorations, pre-bonus coins and the daily butterfly use. Nothing here changes a
// cell's state except the decoration bits that TryAddDecorTarget sets.
#include <algorithm>

#include "puzzle/model/game_play_data.h"

namespace {

// A cell still holding "*" counts as closed even when its state is SHOW or HINT, so
// FindOneHintTarget can offer it.
bool IsOpen(const LetterCell& c) { return c.ShowOrHinted(); }

// Unfound answers then unfound alternatives, each word once, in the level's order.
std::vector<std::string> NewWordCandidates(const Puzzle& puzzle, const std::vector<std::string>& found) {
  std::vector<std::string> out;
  auto add = [&](const std::vector<std::string>& words) {
    for (const std::string& w : words)
      if (std::find(found.begin(), found.end(), w) == found.end() && std::find(out.begin(), out.end(), w) == out.end())
        out.push_back(w);
  };
  add(puzzle.Answer);
  add(puzzle.Options);
  return out;
}

}  // namespace

// Sorts a copy of the answers, so answersState keeps its order, then takes one cell per
// FindOneHintTarget call. That method reads tempAnsList and foundHints, so both are reset before
// the first pick.
std::vector<HintTarget> GamePlayData::FindHintTarget(int count, const std::set<LetterCell*>* ignores,
                                                     const AnswerCellPredicate& orderby) {
  // Nearly complete answers first, the longer first on a tie. Stable, so equal answers keep answer order.
  tempAnsList = answersState;
  // Answers with 1, 3 and 1 hintable cells and 4, 5 and 6 letters come out as the 6-letter one,
  // the 4-letter one, then the 5-letter one.
  std::stable_sort(tempAnsList.begin(), tempAnsList.end(), [](const CrossAnswer* a, const CrossAnswer* b) {
    if (a->GetHintableCount() != b->GetHintableCount()) return a->GetHintableCount() < b->GetHintableCount();
    return a->Letters().size() > b->Letters().size();
  });
  foundHints.clear();
  std::vector<HintTarget> result;
  auto collect = [&](const AnswerCellPredicate& match) {
    while (static_cast<int>(result.size()) < count) {
      std::optional<HintTarget> t = FindOneHintTarget(match);
      if (!t) break;
      result.push_back(*t);
    }
  };
  if (orderby) {
    // Cells that orderby rejects are taken first; those it accepts only fill what is left of
    // count. foundHints is kept between the passes, so a crossing cell is taken once.
    collect([&orderby](const CrossAnswer& a, const LetterCell& c) { return !orderby(a, c); });
    collect(orderby);
  } else {
    collect([](const CrossAnswer&, const LetterCell&) { return true; });
  }
  foundHints.clear();
  if (ignores) {
    // Ignored cells have already used up part of count, so the result may be shorter. Going
    // backwards keeps the remaining indexes valid after an erase.
    for (size_t i = result.size(); i-- > 0;)
      if (ignores->contains(result[i].View())) result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return result;
}

// Starts again at the first column on each call and relies on foundHints to pass over cells handed
// out before. If everything matches, two unfound answers of 3 and 5 letters, all hidden and not
// crossing, give columns 0, 0, 1, 1, 2 in five calls.
std::optional<HintTarget> GamePlayData::FindOneHintTarget(const AnswerCellPredicate& match) {
  // Column by column over the sorted answers: every first letter, then every second letter, ...
  for (int index = 0;; ++index) {
    bool anyMatch = false;
    for (CrossAnswer* a : tempAnsList) {
      if (a->Found()) continue;
      LetterCell* cell = a->TryGetLetter(index);
      if (!cell || !match(*a, *cell)) continue;
      // Set before the open check, so a column whose matching cells are all taken leads on to the
      // next; a column without a match ends the search.
      anyMatch = true;
      if (IsOpen(*cell) || foundHints.contains(cell)) continue;
      foundHints.insert(cell);
      return HintTarget{a, index};
    }
    if (!anyMatch) return std::nullopt;
  }
}

std::vector<HintTarget> GamePlayData::FindHintTargetByCondition(const std::vector<LetterCell*>& src,
                                                                const CellPredicate& predicate,
                                                                const AnswerCellPredicate& orderby, bool) {
  // The predicate sets only how many targets to ask for: three matching cells ask for three, which
  // FindHintTarget then picks from the unfound answers in its own order.
  const auto count = std::count_if(src.begin(), src.end(), [&predicate](const LetterCell* c) { return predicate(*c); });
  return FindHintTarget(static_cast<int>(count), nullptr, orderby);
}

// Lists the cells of prefer first, then those of the other answers. When the loop reaches prefer
// again, foundHints already holds its cells, so they are not listed twice; a crossing cell goes to
// the answer visited first.
std::vector<HintTarget> GamePlayData::FindHintableTargets(CrossAnswer* prefer) {
  foundHints.clear();
  std::vector<HintTarget> result;
  if (prefer) TryAddHintable(*prefer, result, 999, defaultPredicate);
  for (CrossAnswer* a : answersState) TryAddHintable(*a, result, 999, defaultPredicate);
  return result;
}

// Does not clear foundHints, so the caller decides which cells count as taken. Returns the number
// appended, at most limit, and 0 for an answer already found.
int GamePlayData::TryAddHintable(CrossAnswer& answer, std::vector<HintTarget>& list, int limit,
                                 const CellPredicate& predicate) {
  if (answer.Found()) return 0;
  int added = 0;
  const auto& cells = answer.Letters();
  for (size_t i = 0; i < cells.size() && added < limit; ++i) {
    LetterCell* c = cells[i];
    if (!c || !c->IsHide() || foundHints.contains(c) || !predicate(*c)) continue;
    foundHints.insert(c);
    list.push_back(HintTarget{&answer, static_cast<int>(i)});
    ++added;
  }
  return added;
}

bool GamePlayData::TryFindNextDecorTarget(const LetterCell* letter, int belong, LetterCell*& find) const {
  auto it = orderCrossAnswer.find(belong);
  if (it == orderCrossAnswer.end()) return false;
  const auto& cells = it->second->Letters();
  if (std::find(cells.begin(), cells.end(), letter) == cells.end()) return false;
  for (size_t i = 1; i < cells.size(); ++i)  // the first cell never carries a decoration
    if (cells[i]->IsHide() && cells[i]->Overlay() == None) {
      find = cells[i];
      return true;
    }
  return false;
}

void GamePlayData::CollectDecorHintTargets(std::vector<HintTarget>& targets, int forceCount) {
  if (!DecorHintIsSupport()) return;
  const size_t before = targets.size();
  const int64_t owned = services_.player->GetItemCount(ItemType::DECOR);
  if (owned > 0) {
    const int n = static_cast<int>(answersState.size());
    const IPuzzleTables& t = *services_.tables;
    // Suppose the limits are 8 and 15: 12 answers allow 2 decorations. With decorHintCount 1,
    // forceCount 0, 5 answers left, 1 decoration on the board and 4 owned, d is 1 and g is min(3,
    // 1, 4) = 1.
    const int allowance = n <= t.GetDocorHintWordsMaxByIndex(0) ? 1 : n <= t.GetDocorHintWordsMaxByIndex(1) ? 2 : 3;
    forceCount = std::max(forceCount, 0);
    const int d = std::max(forceCount, allowance - decorHintCount);
    const auto onBoard =
        static_cast<int>(std::count_if(allLetters.begin(), allLetters.end(), [](const LetterCell* c) { return c->HasOverlay(Decor); }));
    tempAnsList.clear();
    const int left = GetLeftCount(&tempAnsList);
    int64_t g = std::min<int64_t>({std::max(forceCount, left - 1 - onBoard), d, owned});
    if (g > 0) {
      std::stable_sort(tempAnsList.begin(), tempAnsList.end(), [](const CrossAnswer* a, const CrossAnswer* b) {
        if (a->IsBonus != b->IsBonus) return !a->IsBonus;
        return a->Order < b->Order;
      });
      foundHints.clear();
      tempAnsListLevel2.clear();
      for (CrossAnswer* w : tempAnsList) {
        const LetterCell* marked = w->AndOverlay(kAllOverlayBits);
        // Only a mark the word owns itself rules it out; one owned by a crossing word is left to
        // the next test.
        if (marked && marked->OverlayBelongOrder() == w->Order) continue;
        CrossAnswer* other = nullptr;
        if (WordCrossOtherOverlay(*w, Decor, other)) {
          // Kept for the second pass, which runs only when the other words could not use up g.
          tempAnsListLevel2.push_back(w);
          continue;
        }
        g -= TryAddDecorTarget(*w, targets);
        if (g <= 0) break;
      }
      for (size_t i = 0; g > 0 && i < tempAnsListLevel2.size(); ++i) g -= TryAddDecorTarget(*tempAnsListLevel2[i], targets);
    }
  }
  // Charge for the decorations placed by this call only, whatever the caller's list held before.
  const auto placed = static_cast<int>(targets.size() - before);
  if (placed > 0) services_.player->CostItem(ItemType::DECOR, placed, "in_level");
  tempAnsList.clear();
  tempAnsListLevel2.clear();
  decorHintCount += placed;
}

// findWord is set only when a crossing cell carries the overlay and belongs to the other answer,
// so a mark owned by word itself does not count.
bool GamePlayData::WordCrossOtherOverlay(const CrossAnswer& word, int overlay, CrossAnswer*& findWord) const {
  for (LetterCell* x : word.Letters()) {
    if (x->Repeat < 2) continue;
    auto orders = cellMappingOrderList.find(x->Coordinate);
    if (orders == cellMappingOrderList.end()) continue;
    for (int k : orders->second) {
      if (k == word.Order) continue;
      auto b = orderCrossAnswer.find(k);
      if (b == orderCrossAnswer.end()) continue;
      if (b->second->HasOverlay(overlay) == x && x->OverlayBelongOrder() == b->second->Order) {
        findWord = b->second;
        return true;
      }
    }
  }
  return false;
}

int GamePlayData::TryAddDecorTarget(CrossAnswer& word, std::vector<HintTarget>& targets) {
  auto accepts = [this, &word](const LetterCell& c) {
    if (c.HasOverlay(Decor)) return false;
    if (c.Repeat < 2) return true;
    auto orders = cellMappingOrderList.find(c.Coordinate);
    if (orders == cellMappingOrderList.end()) return true;
    // A crossing cell is refused when the other answer has a decoration already, because the new
    // one would lie on that answer too.
    for (int k : orders->second) {
      if (k == word.Order) continue;
      auto b = orderCrossAnswer.find(k);
      return b == orderCrossAnswer.end() || !b->second->HasOverlay(Decor);
    }
    return true;
  };
  const int added = TryAddHintable(word, targets, 1, accepts);
  // The limit of 1 makes the last target the cell just added. Recording word.Order as owner lets
  // CollectDecorHintTargets and WordCrossOtherOverlay tell whose mark it is.
  if (added > 0) targets.back().View()->SetOverlayBitMask(Decor, word.Order);
  return added;
}

// Files the eligible answers by their number in Puzzle.Order and returns up to count, highest
// number first. With Order 2, 5, 1, all eligible, and count 2, the result is the second answer,
// then the first.
std::vector<CrossAnswer*> GamePlayData::PreBonusTargetWords(int count) const {
  std::map<int, CrossAnswer*> filed;
  for (size_t i = 0; i < answersState.size() && i < Puzzle.Order.size(); ++i) {
    CrossAnswer* a = answersState[i];
    const bool bonus = std::find(Puzzle.BonusWords.begin(), Puzzle.BonusWords.end(), a->Content) != Puzzle.BonusWords.end();
    const bool firstHasOverlay = !a->Letters().empty() && a->Letters()[0]->Overlay() != None;
    if (bonus || firstHasOverlay || a->Found() || a->HasBonus()) continue;
    filed[Puzzle.Order[i]] = a;
  }
  std::vector<CrossAnswer*> out;
  for (auto it = filed.rbegin(); it != filed.rend() && static_cast<int>(out.size()) < count; ++it) out.push_back(it->second);
  return out;
}

std::optional<std::string> GamePlayData::GetNewShortestAnswer() const {
  std::vector<std::string> candidates = NewWordCandidates(Puzzle, foundWords);
  if (candidates.empty()) return std::nullopt;
  // Answers precede alternatives and the sort is stable, so an answer wins over an alternative of
  // the same length.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return candidates.front();
}

std::optional<std::string> GamePlayData::GetNewLongestAnswer(int index) const {
  std::vector<std::string> candidates = NewWordCandidates(Puzzle, foundWords);
  if (candidates.empty()) return std::nullopt;
  const auto n = static_cast<int>(candidates.size());
  // Picks by position, not by length, and wraps both ways: of 5 candidates, index 7 gives 2 and
  // index -1 gives 4, where a plain % would go negative.
  return candidates[static_cast<size_t>(((index % n) + n) % n)];
}

std::optional<HintTarget> GamePlayData::FindOneDailyHint(CrossAnswer* butterflyWord) const {
  if (!butterflyWord) return std::nullopt;
  const auto& cells = butterflyWord->Letters();
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]->IsButterfly()) return HintTarget{butterflyWord, static_cast<int>(i)};
  return std::nullopt;
}
