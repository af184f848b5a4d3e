/*
 * Decides whether a word is blocked, either because it is listed or because stripping its endings
 * leads to a listed word. Load fills three sets: listed words, those that block only themselves,
 * and allowed words. BlockingWord and IsCaughtByInflection both go through Blocking, which takes
 * candidate stems from InflectionStems and calls itself on them. The stems are formed by spelling
 * alone and need not be real words; they matter only when they lead to a listed one.
 */
#include "tools/levelgen/word_filter.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/json.h"

namespace levelgen {
namespace {

// Inflections of inflections ("wank", "wanker", "wankers"), but no further: a third step would
// reach innocent words through chains of look-alikes.
constexpr int kInflectionDepth = 2;

bool IsPlainWord(std::string_view w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

std::optional<std::string> ReadText(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Calls line(number, words) for every line that holds something besides a "#" comment.
template <typename Line>
bool ForEachLine(const std::filesystem::path& file, Line line, std::string* error) {
  const std::optional<std::string> text = ReadText(file, error);
  if (!text) return false;
  std::istringstream in(*text);
  std::string raw;
  // Blank and comment lines are counted too, so the number in an error message matches the line in
  // the file.
  for (int number = 1; std::getline(in, raw); ++number) {
    std::istringstream fields(raw.substr(0, raw.find('#')));
    std::vector<std::string> words;
    // Splitting on whitespace also drops the "\r" that the binary read leaves on files with
    // Windows line ends.
    for (std::string w; fields >> w;) words.push_back(w);
    if (!words.empty() && !line(number, words)) return false;
  }
  return true;
}

}  // namespace

WordFilterFiles WordFilterFiles::In(const std::filesystem::path& folder) {
  return {folder / "naughty-words-en.json", folder / "project.txt", folder / "allowed.txt"};
}

std::optional<WordFilter> WordFilter::Load(const WordFilterFiles& files, std::string* error) {
  WordFilter filter;
  const std::optional<std::string> community = ReadText(files.community, error);
  if (!community) return std::nullopt;
  const engine::Json entries = engine::Json::parse(*community, nullptr, false);
  if (!entries.is_array()) {
    *error = files.community.string() + ": not a JSON array of words";
    return std::nullopt;
  }
  // Entries with spaces, capitals, digits or accents are skipped without an error, whereas a
  // malformed line in the project or allowed file fails the load.
  for (const engine::Json& entry : entries)
    if (entry.is_string() && IsPlainWord(entry.get<std::string>())) filter.listed_.insert(entry.get<std::string>());

  auto where = [](const std::filesystem::path& file, int line) { return file.string() + ":" + std::to_string(line); };
  auto project = [&](int line, const std::vector<std::string>& words) {
    if (words.size() != 2 || !IsPlainWord(words[0]) || !IsPlainWord(words[1])) {
      *error = where(files.project, line) + ": expected a lower-case word and a one-word reason";
      return false;
    }
    filter.listed_.insert(words[0]);
    // A "fragment" word is blocked itself, but Blocking does not follow it as a stem, so longer
    // words built on it pass unless another stem catches them.
    if (words[1] == "fragment") filter.exactOnly_.insert(words[0]);
    return true;
  };
  if (!ForEachLine(files.project, project, error)) return std::nullopt;

  auto allowed = [&](int line, const std::vector<std::string>& words) {
    if (words.size() != 1 || !IsPlainWord(words[0])) {
      *error = where(files.allowed, line) + ": expected one lower-case word";
      return false;
    }
    // This needs the listed set to be complete, so the allowed file is read last. Blocking tests
    // the listed set first, so such an entry would have no effect.
    if (filter.listed_.contains(words[0])) {
      *error = where(files.allowed, line) + ": \"" + words[0] + "\" is listed itself";
      return false;
    }
    filter.allowed_.insert(words[0]);
    return true;
  };
  if (!ForEachLine(files.allowed, allowed, error)) return std::nullopt;
  return filter;
}

// Returns the listed word responsible, which may be a stem of the argument, or an empty string
// when nothing blocks it.
std::string WordFilter::BlockingWord(std::string_view word) const {
  return Blocking(std::string(word), kInflectionDepth, true);
}

// Leaves the allow list out, so an allowed word still gives true when its inflection would have
// blocked it. A word that is listed itself gives false.
bool WordFilter::IsCaughtByInflection(std::string_view word) const {
  const std::string w(word);
  return !listed_.contains(w) && !Blocking(w, kInflectionDepth, false).empty();
}

// Each call strips one ending and spends one unit of depth. If "walk" were listed, "walkers" at
// depth 2 would lead to "walker" at depth 1 and "walk" at depth 0, and "walk" would be returned.
std::string WordFilter::Blocking(const std::string& word, int depth, bool useAllowList) const {
  if (listed_.contains(word)) return word;
  // At depth 0 a word is still looked up in the listed set but not stripped further. An allowed
  // word ends the search even when it is reached as a stem of a longer word.
  if ((useAllowList && allowed_.contains(word)) || depth == 0) return {};
  for (const std::string& stem : InflectionStems(word)) {
    if (exactOnly_.contains(stem)) continue;
    if (std::string found = Blocking(stem, depth - 1, useAllowList); !found.empty()) return found;
  }
  return {};
}

std::vector<std::string> InflectionStems(std::string_view word) {
  std::vector<std::string> stems;
  auto add = [&](std::string_view stem, std::string_view tail = {}) {
    // The length is measured before the tail is added, so a single letter is never extended into a
    // stem: "ties" gives "tie" and "ti" but not "ty".
    if (stem.size() >= 2) stems.push_back(std::string(stem) + std::string(tail));
  };
  auto endsWith = [&](std::string_view suffix) { return word.size() > suffix.size() && word.ends_with(suffix); };

  // Both forms are offered because the spelling does not tell which is right: "boxes" gives "boxe"
  // and "box".
  if (endsWith("s")) add(word.substr(0, word.size() - 1));
  if (endsWith("es")) add(word.substr(0, word.size() - 2));
  // -ed, -er, -est, -ing and -y added plainly ("butted"), after a dropped "e" ("raped") and after a
  // doubled final consonant ("slutty").
  for (std::string_view suffix : {"ed", "er", "est", "ing", "y"}) {
    if (!endsWith(suffix)) continue;
    const std::string_view stem = word.substr(0, word.size() - suffix.size());
    add(stem);
    add(stem, "e");
    // "stopped" gives "stopp", "stoppe" and then "stop". Double vowels are left alone, so "seeing"
    // gives "see" but not "se".
    if (stem.size() >= 3 && stem.back() == stem[stem.size() - 2] && !IsVowel(stem.back()))
      add(stem.substr(0, stem.size() - 1));
  }
  // "y" turned to "i": "orgies", "bitchier", "hornier".
  for (std::string_view suffix : {"ies", "ied", "ier", "iest"})
    if (endsWith(suffix)) add(word.substr(0, word.size() - suffix.size()), "y");
  // Covers "ie" turned to "y" before "ing": "untying" gives "untie".
  if (endsWith("ying")) add(word.substr(0, word.size() - 4), "ie");
  return stems;
}

}  // namespace levelgen
