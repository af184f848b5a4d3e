/*
 * Builds one level's words, grid and letters from its level object, then lets play swap words,
 * drop the bonus, and save and restore those changes. Reading is lenient: entries of the wrong
 * kind are skipped or replaced by a fallback, with no error reported. The word lists are read
 * first, because the bonus word, the placements and the tips pattern all depend on Answer. Hash is
 * taken from the level object once, and later changes to the words leave it alone.
 */
#include "puzzle/model/puzzle.h"

#include <algorithm>

#include "puzzle/model/game_random.h"
#include "puzzle/model/level_hash.h"
#include "puzzle/model/word_text.h"

using engine::Json;

const char* PuzzleTypeName(PuzzleType type) {
  return type == PuzzleType::CROSS ? "CROSS" : "DAILY_CHALLENGE";
}

namespace {

// A skipped entry moves the later ones forward, so positions match the level's only when every
// entry is a string.
void CopyToList(const Json& level, const char* key, std::vector<std::string>& list) {
  auto it = level.find(key);
  if (it == level.end() || !it->is_array()) return;
  for (const Json& v : *it)
    if (v.is_string()) list.push_back(puzzle::ToLowerAscii(v.get<std::string>()));
}

void CopyToList(const Json& level, const char* key, std::vector<int>& list) {
  auto it = level.find(key);
  if (it == level.end() || !it->is_array()) return;
  for (const Json& v : *it)
    if (v.is_number_integer()) list.push_back(v.get<int>());
}

int IntOr(const Json& v, int fallback) { return v.is_number_integer() ? v.get<int>() : fallback; }

}  // namespace

Puzzle::Puzzle(const Json& level) {
  Hash = puzzle::LevelContentHash(level);
  if (!level.is_object()) return;
  CopyToList(level, "ans", Answer);
  CopyToList(level, "add", Options);
  CopyToList(level, "ext", Extras);
  CopyToList(level, "ansfreq", Order);
  CopyToList(level, "shrt", InvalidLengthWords);
  if (auto bn = level.find("bn"); bn != level.end()) {
    int b = IntOr(*bn, -1);
    // `bn` is an index into Answer, but the word itself is copied, so a later SwapOption leaves
    // BonusWords as it was.
    if (b >= 0 && b < static_cast<int>(Answer.size())) BonusWords.push_back(Answer[b]);
  }
  auto w = level.find("w");
  auto h = level.find("h");
  if (w != level.end() && h != level.end()) CrossSize = {IntOr(*w, 0), IntOr(*h, 0)};
  // Every answer gets a placement: surplus layout entries are ignored, and answers without a
  // usable one stay at 0, 0, 0.
  Layouts.assign(Answer.size(), Layout{0, 0, 0});
  if (auto layout = level.find("layout"); layout != level.end() && layout->is_array()) {
    for (size_t i = 0; i < layout->size() && i < Layouts.size(); ++i) {
      const Json& e = (*layout)[i];
      if (e.is_array() && e.size() >= 3) Layouts[i] = {IntOr(e[0], 0), IntOr(e[1], 0), IntOr(e[2], 0)};
    }
  }
  ReadNewMode(level);
}

void Puzzle::ReadNewMode(const Json& level) {
  const std::string a = Answer.empty() ? std::string() : Answer[0];
  if (auto tips = level.find("tips"); tips != level.end() && tips->is_string()) {
    std::string t = puzzle::ToLowerAscii(tips->get<std::string>());
    bool matches = t.size() == a.size();
    // A pattern may show only true letters of the first answer: for "cat", "c*t" is kept, while
    // "c*r" is dropped and "***" takes its place.
    for (size_t i = 0; matches && i < t.size(); ++i) matches = t[i] == '*' || t[i] == a[i];
    if (matches) Tips = t;
  }
  if (Tips.empty()) Tips.assign(a.size(), '*');
  if (auto all = level.find("allchars"); all != level.end() && all->is_string())
    Letters = puzzle::ToLowerAscii(all->get<std::string>());
}

void Puzzle::SwapOption(int optIdx, const std::string& ans) {
  if (optIdx < 0 || optIdx >= static_cast<int>(Options.size())) return;
  auto it = std::find(Answer.begin(), Answer.end(), ans);
  if (it == Answer.end()) return;
  // Swapping in place keeps the answer's index, and with it its entry in Layouts.
  std::swap(*it, Options[optIdx]);
}

std::string Puzzle::AllLetter(int lv) const {
  return AllLetter(lv, [this](int i) { return Answer[i]; }, static_cast<int>(Answer.size()));
}

std::string Puzzle::AllLetter(int lv, const std::function<std::string(int)>& getLetter, int count) {
  // Largest count of each letter in any one word, keys in order of first appearance.
  std::vector<std::pair<char, int>> charMaps;
  for (int i = 0; i < count; ++i) {
    std::vector<std::pair<char, int>> mp;
    for (char c : getLetter(i)) {
      auto it = std::find_if(mp.begin(), mp.end(), [c](const auto& e) { return e.first == c; });
      if (it == mp.end()) mp.emplace_back(c, 1);
      else ++it->second;
    }
    // "seen" and "nest" give s 1, e 2, n 1, t 1, so "seent" before shuffling: enough to spell
    // either word, not both at once.
    for (const auto& [c, n] : mp) {
      auto it = std::find_if(charMaps.begin(), charMaps.end(), [c = c](const auto& e) { return e.first == c; });
      if (it == charMaps.end()) charMaps.emplace_back(c, n);
      else it->second = std::max(it->second, n);
    }
  }
  std::string sb;
  for (const auto& [c, n] : charMaps) sb.append(static_cast<size_t>(n), c);
  if (lv != 1 && sb.size() >= 2) {
    // A generator of its own, seeded with the level: the global generator's draws are not disturbed.
    GameRandom seeded(static_cast<uint64_t>(static_cast<int64_t>(lv)));
    // A swap shuffle from the end down. The seed fixes the result, so changing the order or number
    // of draws would rearrange the letters of existing levels.
    for (size_t n = sb.size(); n >= 2; --n) std::swap(sb[seeded.NextBelow(static_cast<uint32_t>(n))], sb[n - 1]);
  }
  return sb;
}

Json Puzzle::ToJSON() const {
  Json j = Json::object();
  j["a"] = Answer;
  // True also for a level that never had a bonus; FromJSON then merely clears an empty list.
  j["b"] = BonusWords.empty();
  j["o"] = Options;
  return j;
}

bool Puzzle::FromJSON(const Json& json) {
  if (!json.is_object()) return false;
  auto readWords = [&json](const char* key, std::vector<std::string>& into) {
    auto it = json.find(key);
    // An absent or empty list keeps the level's own words, which IsRearrangementOf relies on.
    if (it == json.end() || !it->is_array() || it->empty()) return;
    std::vector<std::string> words;
    for (const Json& v : *it)
      if (v.is_string()) words.push_back(puzzle::ToLowerAscii(v.get<std::string>()));
    into = std::move(words);
  };
  readWords("a", Answer);
  readWords("o", Options);
  if (auto b = json.find("b"); b != json.end() && b->is_boolean() && b->get<bool>()) RemoveBonus();
  return true;
}

std::string Puzzle::Dump() const {
  std::string out;
  auto list = [&out](const std::vector<std::string>& words) {
    for (const std::string& w : words) out += w + " ";
  };
  list(Answer);
  out += " | ";
  list(Options);
  out += " | ";
  list(Extras);
  out += " | ";
  list(InvalidLengthWords);
  return out;
}
