/*
 * Builds levels in number order by trial: draw a wheel length, a base word and an answer count,
 * let BuildLevel try them, and keep the first result that passes CheckLevel. One random stream
 * runs through all attempts, failed ones included, so adding, dropping or reordering a draw
 * changes the levels after it. The answers of each kept level feed the test that holds back recent
 * words.
 */
#include "tools/levelgen/level_series.h"

#include <map>
#include <unordered_map>

#include "tools/levelgen/level_checks.h"
#include "tools/levelgen/prng.h"

namespace levelgen {

std::vector<BuiltLevel> GenerateSeries(const Lexicon& lexicon, const SeriesOptions& options, std::string* error) {
  Prng prng(options.seed);
  std::map<std::pair<int, int>, std::vector<const Word*>> bases;  // by (length, commonness cap)
  auto basesFor = [&](int length, int cap) -> const std::vector<const Word*>& {
    // Each pool is filled on first use. std::map keeps the returned reference valid when later
    // pools are added; the pointers lead into lexicon.Words().
    auto [it, inserted] = bases.try_emplace({length, cap});
    if (inserted)
      for (const Word& w : lexicon.Words())
        if (w.answerable && static_cast<int>(w.text.size()) == length && w.commonness <= cap) it->second.push_back(&w);
    return it->second;
  };

  // The targets each pool lost to the word lists and the contraction rule, for the report.
  std::map<std::pair<int, int>, std::vector<std::string>> lostBases;
  auto lostBasesFor = [&](int length, int cap) -> const std::vector<std::string>& {
    // Not a structured binding: the lambda below captures the iterator.
    const auto emplaced = lostBases.try_emplace({length, cap});
    const auto it = emplaced.first;
    if (emplaced.second) {
      auto lost = [&](const Word& w, bool blocked) {
        // A blocked word counts as lost if it would have been an answer or a contraction; a word
        // that was not blocked counts only if the contraction rule took it.
        if ((blocked ? w.answerable || w.contraction : w.contraction) && static_cast<int>(w.text.size()) == length &&
            w.commonness <= cap)
          it->second.push_back(w.text);
      };
      for (const Word& w : lexicon.Blocked()) lost(w, true);
      for (const Word& w : lexicon.Words()) lost(w, false);
    }
    return it->second;
  };

  std::unordered_map<std::string, int> lastUsed;
  std::vector<BuiltLevel> levels;
  constexpr int kAttemptsPerWindow = 400;
  for (int n = 1; n <= options.count; ++n) {
    const LevelShape shape = options.shape(n);
    bool done = false;
    for (int attempt = 0; !done; ++attempt) {
      // Where the recent words leave too little, the window shrinks rather than the level failing.
      const int window = options.recentWindow >> (attempt / kAttemptsPerWindow);
      if (attempt >= kAttemptsPerWindow * 8) {
        *error = "level " + std::to_string(n) + ": no base word gives a level";
        return {};
      }
      auto used = [&](const std::string& w) {
        auto it = lastUsed.find(w);
        return it != lastUsed.end() && n - it->second <= window;
      };
      const int length = prng.Range(shape.wheelMin, shape.wheelMax);
      const std::vector<const Word*>& pool = basesFor(length, shape.maxCommonness);
      // An empty pool still uses up an attempt, so the loop ends even when no length in the range
      // has words.
      if (pool.empty()) continue;
      const Word* base = pool[prng.Below(pool.size())];
      if (used(base->text)) continue;
      LevelRequest request{base,
                           shape,
                           prng.Range(shape.answersMin, shape.answersMax),
                           n >= options.bonusFromLevel,
                           used,
                           lostBasesFor(length, shape.maxCommonness)};
      std::optional<BuiltLevel> built = BuildLevel(lexicon, request, prng);
      if (!built || !CheckLevel(built->json, nullptr).empty()) continue;
      // Only a kept level marks its answers; a rejected attempt leaves nothing behind but the
      // draws it used.
      for (const auto& answer : built->json["ans"]) lastUsed[answer.get<std::string>()] = n;
      levels.push_back(std::move(*built));
      done = true;
    }
  }
  return levels;
}

}  // namespace levelgen
