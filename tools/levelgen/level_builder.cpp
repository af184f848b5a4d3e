#include "tools/levelgen/level_builder.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "tools/levelgen/crossword_layout.h"

namespace levelgen {
namespace {

using engine::Json;

// Answers are picked favouring common words and a spread of lengths, with some randomness so
// neighbouring levels on similar letters do not all look alike.
std::vector<const Word*> PickAnswers(const std::vector<const Word*>& pool, size_t count, Prng& prng) {
  std::vector<std::pair<uint64_t, const Word*>> ranked;
  for (const Word* w : pool) {
    const uint64_t commonBonus = w->commonness <= 10 ? 3000 : w->commonness <= 20 ? 2000 : 0;
    ranked.push_back({prng.Below(4000) + commonBonus + w->text.size() * 300, w});
  }
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second->text < b.second->text;
  });
  std::vector<const Word*> picked;
  for (size_t i = 0; i < ranked.size() && picked.size() < count; ++i) picked.push_back(ranked[i].second);
  std::stable_sort(picked.begin(), picked.end(),
                   [](const Word* a, const Word* b) { return a->text.size() > b->text.size(); });
  return picked;
}

struct Cells {
  std::map<std::pair<int, int>, int> uses;
  std::map<std::pair<int, int>, char> letter;
};

Cells CellsOf(const CrosswordLayout& layout) {
  Cells cells;
  for (size_t i = 0; i < layout.words.size(); ++i) {
    const Placement& p = layout.places[i];
    for (size_t k = 0; k < layout.words[i].size(); ++k) {
      const std::pair<int, int> at = p.Cell(k);
      ++cells.uses[at];
      cells.letter[at] = layout.words[i][k];
    }
  }
  return cells;
}

// An alternative must fit some answer: same length and the same letter on every crossing cell,
// because the crossing letters are what the board knows while the answer is still hidden.
bool FitsSomeAnswer(const std::string& word, const CrosswordLayout& layout, const Cells& cells) {
  for (size_t i = 0; i < layout.words.size(); ++i) {
    if (layout.words[i].size() != word.size()) continue;
    const Placement& p = layout.places[i];
    bool fits = true;
    for (size_t k = 0; k < word.size() && fits; ++k) {
      const std::pair<int, int> at = p.Cell(k);
      if (cells.uses.at(at) > 1 && cells.letter.at(at) != word[k]) fits = false;
    }
    if (fits) return true;
  }
  return false;
}

std::string Tips(const std::string& target, Prng& prng) {
  std::string tips(target.size(), '*');
  if (target.size() >= 4) tips[0] = target[0];
  if (target.size() >= 6) {
    const size_t k = 2 + prng.Below(target.size() - 3);
    tips[k] = target[k];
  }
  return tips;
}

// The spelling screen's pool: the target's letters plus decoys it does not use, drawn by how often
// letters occur in English so the decoys look plausible. At most ten letters keep the grid at two rows.
std::string AllChars(const std::string& target, Prng& prng) {
  static constexpr std::string_view kWeighted =
      "eeeeeeeeeeeeaaaaaaaaiiiiiiioooooooottttttttnnnnnnsssssssrrrrrrhhhhllllddddcccuuummmppggbbyywwffkvx";
  const size_t decoys = target.size() <= 3 ? 2 : target.size() == 6 ? 4 : 3;
  std::string pool = target;
  std::string chosen;
  while (chosen.size() < decoys) {
    const char c = kWeighted[prng.Below(kWeighted.size())];
    if (target.find(c) == std::string::npos && chosen.find(c) == std::string::npos) chosen += c;
  }
  pool += chosen;
  std::vector<char> letters(pool.begin(), pool.end());
  prng.Shuffle(letters);
  return std::string(letters.begin(), letters.end());
}

// Sorts the words the filter and the contraction rule took from this wheel by the roles they lost.
void CountLost(const Lexicon& lexicon, const LevelRequest& request, const CrosswordLayout& layout, const Cells& cells,
               BuiltLevel& built) {
  auto lose = [&](WordRole role, const std::string& w) { built.lost[static_cast<size_t>(role)].push_back(w); };
  built.lost[static_cast<size_t>(WordRole::Target)] = request.lostTargets;
  auto sort = [&](const Word& w, bool blocked) {
    if (w.text.size() == 2) {
      if (blocked) lose(WordRole::Short, w.text);
      return;
    }
    const bool couldAnswer = w.answerable || w.contraction;
    if (couldAnswer && w.commonness <= request.shape.maxCommonness) lose(WordRole::Answer, w.text);
    if (couldAnswer && FitsSomeAnswer(w.text, layout, cells))
      lose(WordRole::Alternative, w.text);
    else if (blocked)
      lose(WordRole::Extra, w.text);
  };
  for (const Word* w : lexicon.BlockedSpellable(request.base->letters)) sort(*w, true);
  for (const Word* w : lexicon.Spellable(request.base->letters))
    if (w->contraction) sort(*w, false);
}

}  // namespace

std::optional<BuiltLevel> BuildLevel(const Lexicon& lexicon, const LevelRequest& request, Prng& prng) {
  const Word& base = *request.base;
  const std::vector<const Word*> spellable = lexicon.Spellable(base.letters);
  std::vector<const Word*> candidates;
  for (const Word* w : spellable) {
    if (w == &base || !w->answerable || w->commonness > request.shape.maxCommonness) continue;
    if (request.recentlyUsed(w->text)) continue;
    candidates.push_back(w);
  }
  if (candidates.size() + 1 < static_cast<size_t>(request.shape.answersMin)) return std::nullopt;

  // A few spare words give the layout room to drop what does not fit.
  std::vector<const Word*> picked = PickAnswers(candidates, request.answerCount + 2, prng);
  std::vector<std::string> words{base.text};
  for (const Word* w : picked) words.push_back(w->text);
  LayoutLimits limits;
  limits.maxWords = static_cast<size_t>(request.answerCount);
  const CrosswordLayout layout = LayOut(words, limits, prng);
  if (layout.words.size() < static_cast<size_t>(request.shape.answersMin) || layout.words[0] != base.text)
    return std::nullopt;

  const Cells cells = CellsOf(layout);
  const std::set<std::string> answers(layout.words.begin(), layout.words.end());
  Json add = Json::array(), ext = Json::array(), shrt = Json::array();
  for (const Word* w : spellable) {
    if (answers.contains(w->text)) continue;
    if (w->text.size() == 2)
      shrt.push_back(w->text);
    else if (w->answerable && FitsSomeAnswer(w->text, layout, cells))
      add.push_back(w->text);
    else
      ext.push_back(w->text);
  }

  BuiltLevel built;
  built.wheelSize = base.letters.Size();
  std::vector<size_t> byCommonness(layout.words.size());
  for (size_t i = 0; i < layout.words.size(); ++i) {
    byCommonness[i] = i;
    built.answerCommonness.push_back(lexicon.Find(layout.words[i])->commonness);
  }
  // Order numbers rank the answers: the most common word gets the highest number.
  std::stable_sort(byCommonness.begin(), byCommonness.end(),
                   [&](size_t a, size_t b) { return built.answerCommonness[a] > built.answerCommonness[b]; });
  std::vector<int> order(layout.words.size());
  for (size_t r = 0; r < byCommonness.size(); ++r) order[byCommonness[r]] = static_cast<int>(r) + 1;

  Json layoutJson = Json::array();
  for (const Placement& p : layout.places) layoutJson.push_back({p.x, p.y, p.across ? 1 : 0});
  Json& level = built.json;
  level["ans"] = layout.words;
  level["ansfreq"] = order;
  level["layout"] = layoutJson;
  level["w"] = layout.width;
  level["h"] = layout.height;
  level["add"] = add;
  level["ext"] = ext;
  level["shrt"] = shrt;
  level["bn"] = request.withBonus ? static_cast<int>(prng.Below(layout.words.size())) : -1;
  level["tips"] = Tips(base.text, prng);
  level["allchars"] = AllChars(base.text, prng);
  CountLost(lexicon, request, layout, cells, built);
  return built;
}

}  // namespace levelgen
