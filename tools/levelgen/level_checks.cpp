/*
 * Checks a finished level object and reports the first problem as text, with an empty string
 * meaning that none was found. The game's own validator runs first, then the geometry of the
 * crossword, then the word lists against the lexicon, and a failure ends the chain. The order
 * matters, because the word check counts letters by their distance from 'a' and so relies on the
 * crossword check having refused answers with other characters. Both later checks derive the wheel
 * from the answers, as the level does not store it.
 */
#include "tools/levelgen/level_checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "puzzle/model/level_validator.h"
#include "tools/levelgen/letter_count.h"

namespace levelgen {
namespace {

using engine::Json;
using CellKey = std::pair<int, int>;

// A letter of 0 marks a cell no answer has reached yet; words holds indices into the answers,
// which the connection walk follows.
struct CellUse {
  char letter = 0;
  std::vector<size_t> words;
};

// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are dropped.
std::vector<std::string> Strings(const Json& level, const char* key) {
  std::vector<std::string> out;
  if (auto it = level.find(key); it != level.end() && it->is_array())
    for (const Json& w : *it)
      if (w.is_string()) out.push_back(w.get<std::string>());
  return out;
}

bool IsWord(const std::string& w) {
  if (w.empty()) return false;
  for (char c : w)
    if (c < 'a' || c > 'z') return false;
  return true;
}

// Takes the highest count of each letter in any one answer, not the sum, because a wheel letter
// serves every answer. "tree" and "rest" need t, r, e, e and s: five letters.
LetterCount WheelOf(const std::vector<std::string>& answers) {
  LetterCount wheel;
  for (const std::string& a : answers) {
    const LetterCount c = LetterCount::Of(a);
    for (int i = 0; i < 26; ++i) wheel.n[i] = std::max(wheel.n[i], c.n[i]);
    wheel.mask |= c.mask;
  }
  return wheel;
}

}  // namespace

// Without a lexicon the word lists are not checked.
std::string CheckLevel(const Json& level, const Lexicon* lexicon) {
  if (const puzzle::LevelCheck game = puzzle::ValidateLevel(level); !game) return "game validator: " + game.error;
  std::string problem = CheckCrossword(level);
  if (problem.empty() && lexicon) problem = CheckWords(level, *lexicon);
  return problem;
}

std::string CheckCrossword(const Json& level) {
  const std::vector<std::string> answers = Strings(level, "ans");
  if (answers.empty()) return "no answers";
  for (const std::string& a : answers)
    if (!IsWord(a) || a.size() < 3 || a.size() > 8) return "answer \"" + a + "\" is not a word of 3 to 8 letters";
  if (WheelOf(answers).Size() > 7) return "the wheel has more than seven letters";
  const Json& layout = level.value("layout", Json::array());
  // The loops below index layout by answer, so the sizes must agree first. Each placement must
  // hold three integers: column, row and 1 for across.
  if (layout.size() != answers.size()) return "\"layout\" must have one placement per answer";
  // A missing size reads as 0, which the comparison with the real box then refuses.
  const int width = level.value("w", 0), height = level.value("h", 0);

  std::map<CellKey, CellUse> cells;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  for (size_t i = 0; i < answers.size(); ++i) {
    const int x = layout[i][0].get<int>(), y = layout[i][1].get<int>();
    const bool across = layout[i][2].get<int>() == 1;
    for (size_t k = 0; k < answers[i].size(); ++k) {
      const CellKey at{x + (across ? static_cast<int>(k) : 0), y + (across ? 0 : static_cast<int>(k))};
      CellUse& use = cells[at];
      if (use.letter != 0 && use.letter != answers[i][k]) return "crossing letters differ at an answer's cell";
      use.letter = answers[i][k];
      use.words.push_back(i);
      if (use.words.size() > 2) return "a cell holds more than two answers";
      minX = std::min(minX, at.first), maxX = std::max(maxX, at.first);
      minY = std::min(minY, at.second), maxY = std::max(maxY, at.second);
    }
  }
  if (minX != 0 || minY != 0) return "the crossword does not start at (0, 0)";
  if (maxX + 1 != width || maxY + 1 != height) return "\"w\" and \"h\" are not the crossword's size";

  // Every run of letters on the board, across and down, must be exactly one answer.
  for (const auto& [at, use] : cells) {
    for (int across = 0; across < 2; ++across) {
      const int dx = across, dy = 1 - across;
      // A run is read only from its first cell, the one with nothing before it in that direction.
      if (cells.contains({at.first - dx, at.second - dy})) continue;
      std::string run;
      for (CellKey c = at; cells.contains(c); c = {c.first + dx, c.second + dy}) run += cells.at(c).letter;
      // A lone letter is no run: each uncrossed letter of an across answer has one in the down
      // direction.
      if (run.size() >= 2) {
        bool isAnswer = false;
        for (size_t i = 0; i < answers.size(); ++i) {
          // The text alone is not enough; the answer must also start at this cell and go the same
          // way.
          const bool a = layout[i][2].get<int>() == 1;
          if (answers[i] == run && a == (across == 1) && layout[i][0].get<int>() == at.first &&
              layout[i][1].get<int>() == at.second)
            isAnswer = true;
        }
        if (!isAnswer) return "letters \"" + run + "\" touch in a row without being an answer";
      }
    }
  }

  // Connected: walk the answers from the first one through shared cells.
  std::set<size_t> reached{0};
  // Two answers are linked when they share a cell. An answer is queued only when first reached, so
  // the walk ends even if the crossings form a loop.
  std::vector<size_t> todo{0};
  while (!todo.empty()) {
    const size_t i = todo.back();
    todo.pop_back();
    for (const auto& [at, use] : cells) {
      if (std::find(use.words.begin(), use.words.end(), i) == use.words.end()) continue;
      for (size_t j : use.words)
        if (reached.insert(j).second) todo.push_back(j);
    }
  }
  if (reached.size() != answers.size()) return "the answers do not form one connected crossword";
  return {};
}

// One set spans all four lists, so a word in both "ans" and "ext" counts as listed twice. After
// the lists pass, the same set shows whether a spellable word was left out.
std::string CheckWords(const Json& level, const Lexicon& lexicon) {
  const std::vector<std::string> answers = Strings(level, "ans");
  const LetterCount wheel = WheelOf(answers);
  std::set<std::string> seen;
  for (const char* key : {"ans", "add", "ext", "shrt"}) {
    for (const std::string& w : Strings(level, key)) {
      if (!seen.insert(w).second) return "\"" + w + "\" is listed twice";
      const Word* word = lexicon.Find(w);
      if (!word) return "\"" + w + "\" is not in the accepted lists";
      if (!wheel.Holds(word->letters)) return "\"" + w + "\" cannot be spelled from the wheel";
      const std::string k = key;
      if ((k == "ans" || k == "add") && !word->answerable) return "\"" + w + "\" may not be an answer";
      // Holds both ways: two-letter words belong in "shrt" and nowhere else, and "shrt" takes no
      // other length. "at" in "ext" gives false against true and is reported.
      if ((k == "shrt") != (w.size() == 2)) return "\"" + w + "\" is in the wrong list for its length";
    }
  }
  // The lists must be complete for the wheel, so adding words to the lexicon can make an older
  // level fail here.
  for (const Word* w : lexicon.Spellable(wheel))
    if (!seen.contains(w->text)) return "spellable word \"" + w->text + "\" is in no list";
  return {};
}

}  // namespace levelgen
