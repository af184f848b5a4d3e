/*
 * Tests a level rule by rule and returns at the first broken one, with a text naming it. The
 * answers are checked first and kept in lower case, because the counts, bonus index, layout, tips
 * and letter pool are measured against them. Word placements are written into a sparse map of
 * cells, where a clash between crossing answers shows up. A level that breaks no rule gets a
 * default LevelCheck.
 */
#include "puzzle/model/level_validator.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "puzzle/model/word_text.h"

namespace puzzle {
namespace {

using engine::Json;

LevelCheck Fail(std::string rule) { return LevelCheck{false, std::move(rule)}; }

bool IsWordArray(const Json& v) {
  if (!v.is_array()) return false;
  for (const Json& w : v)
    if (!w.is_string()) return false;
  return true;
}

bool IsInt(const Json& v) { return v.is_number_integer(); }

bool IsIntIn(const Json& v, int64_t min, int64_t max) {
  if (!v.is_number_integer()) return false;
  // Converted to int64_t, such a value would turn negative: 18446744073709551615 would read as -1.
  if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
  const int64_t n = v.get<int64_t>();
  return n >= min && n <= max;
}

}  // namespace

LevelCheck ValidateLevel(const Json& level) {
  if (!level.is_object()) return Fail("level is not an object");
  auto ans = level.find("ans");
  if (ans == level.end() || !IsWordArray(*ans) || ans->empty()) return Fail("\"ans\" must be a non-empty list of words");
  std::vector<std::string> words;
  std::set<std::string> distinct;
  for (const Json& w : *ans) {
    // Lower-casing before the set makes "Cat" and "CAT" the same answer.
    std::string word = ToLowerAscii(w.get<std::string>());
    if (word.size() < 2 || !IsLetterWord(word)) return Fail("answer \"" + word + "\" is not a word of 2 or more letters");
    if (!distinct.insert(word).second) return Fail("answer \"" + word + "\" is listed twice");
    words.push_back(std::move(word));
  }
  // Optional lists, checked for type only: an empty list or any string passes.
  for (const char* key : {"add", "ext", "shrt"}) {
    auto it = level.find(key);
    if (it != level.end() && !IsWordArray(*it)) return Fail(std::string("\"") + key + "\" must be a list of words");
  }

  auto freq = level.find("ansfreq");
  if (freq == level.end() || !freq->is_array() || freq->size() != words.size())
    return Fail("\"ansfreq\" must have one order number per answer");
  std::set<int64_t> orders;
  for (const Json& o : *freq) {
    if (!IsInt(o)) return Fail("\"ansfreq\" holds a value that is not an integer");
    if (!orders.insert(o.get<int64_t>()).second) return Fail("\"ansfreq\" order numbers must be distinct");
  }

  if (auto bn = level.find("bn"); bn != level.end()) {
    if (!IsInt(*bn)) return Fail("\"bn\" must be an integer");
    int64_t b = bn->get<int64_t>();
    // -1 is let through beside real indexes; with 4 answers the others are 0 to 3.
    if (b != -1 && (b < 0 || b >= static_cast<int64_t>(words.size()))) return Fail("\"bn\" is outside \"ans\"");
  }

  auto w = level.find("w");
  auto h = level.find("h");
  // Checked before width - 1 and height - 1 serve as bounds for the layout.
  if (w == level.end() || h == level.end() || !IsIntIn(*w, 1, kMaxGridSide) || !IsIntIn(*h, 1, kMaxGridSide))
    return Fail("\"w\" and \"h\" must be integers from 1 to " + std::to_string(kMaxGridSide));
  const int64_t width = w->get<int64_t>();
  const int64_t height = h->get<int64_t>();

  auto layout = level.find("layout");
  if (layout == level.end() || !layout->is_array() || layout->size() != words.size())
    return Fail("\"layout\" must have one placement per answer");
  std::map<std::pair<int64_t, int64_t>, char> cells;
  for (size_t i = 0; i < words.size(); ++i) {
    const Json& e = (*layout)[i];
    if (!e.is_array() || e.size() != 3 || !IsInt(e[2]))
      return Fail("layout entry " + std::to_string(i) + " must be [x, y, direction]");
    // Bounded before any sum, so that an edge value cannot overflow.
    if (!IsIntIn(e[0], 0, width - 1) || !IsIntIn(e[1], 0, height - 1))
      return Fail("answer \"" + words[i] + "\" runs outside the grid");
    int64_t x = e[0].get<int64_t>(), y = e[1].get<int64_t>();
    // 1 means across; any other integer runs down.
    const bool across = e[2].get<int64_t>() == 1;
    const auto len = static_cast<int64_t>(words[i].size());
    // In a grid 5 wide, a 4-letter answer across fits at x = 1 (1 + 4 = 5) but not at x = 2.
    if (x < 0 || y < 0 || (across ? x + len > width : y + len > height) || (across ? y >= height : x >= width))
      return Fail("answer \"" + words[i] + "\" runs outside the grid");
    for (char c : words[i]) {
      // emplace leaves a filled cell alone, so its letter can be compared: "cat" across from (0,
      // 0) lets "tap" start down at (2, 0), but not "ape".
      auto [it, inserted] = cells.emplace(std::make_pair(x, y), c);
      if (!inserted && it->second != c)
        return Fail("answers cross at (" + std::to_string(x) + ", " + std::to_string(y) + ") with different letters");
      if (across) ++x;
      else ++y;
    }
  }

  const std::string& target = words[0];
  if (auto tips = level.find("tips"); tips != level.end()) {
    if (!tips->is_string()) return Fail("\"tips\" must be a text");
    std::string t = ToLowerAscii(tips->get<std::string>());
    if (t.size() != target.size()) return Fail("\"tips\" must be as long as the first answer");
    // Equal lengths make both subscripts valid; for "cat", "c**" passes and "*o*" fails.
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] != '*' && t[i] != target[i]) return Fail("\"tips\" gives a letter the first answer does not have there");
  }
  if (auto all = level.find("allchars"); all != level.end()) {
    if (!all->is_string()) return Fail("\"allchars\" must be a text");
    std::string pool = ToLowerAscii(all->get<std::string>());
    // An empty pool passes like a missing one.
    if (!pool.empty()) {
      if (!IsLetterWord(pool)) return Fail("\"allchars\" must hold letters only");
      std::map<char, int> need;
      for (char c : target) ++need[c];
      // What stays above 0 is lacking: for "hello", the pool "helo" leaves one l. Spare letters go
      // below 0 and pass.
      for (char c : pool) --need[c];
      for (const auto& [c, n] : need)
        if (n > 0) return Fail("\"allchars\" lacks letters of the first answer");
    }
  }
  return LevelCheck{};
}

}  // namespace puzzle
