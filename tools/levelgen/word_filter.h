// The words a family level may not use, in any role: the vendored community list, the project's own
// list, and every inflection of their words, less the allow list of innocent look-alikes. The rules
// work on the word alone, so the generator and the content tests ask the same question of any word.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

struct WordFilterFiles {
  std::filesystem::path community;  // a JSON array of words and phrases
  std::filesystem::path project;    // "word reason" lines
  std::filesystem::path allowed;    // one word per line

  // The files of the folder tools/levelgen/wordlists.
  static WordFilterFiles In(const std::filesystem::path& folder);
};

class WordFilter {
 public:
  // Fails with an error naming the file and line on a missing file, a project line without its
  // one-word reason, or an allowed word that is itself listed.
  static std::optional<WordFilter> Load(const WordFilterFiles& files, std::string* error);

  // The listed word that `word` is or inflects; empty when the word may be used.
  std::string BlockingWord(std::string_view word) const;
  bool IsBlocked(std::string_view word) const { return !BlockingWord(word).empty(); }
  // Whether the inflection rules alone block the word, with the allow list set aside: what earns a
  // word its place on the allow list.
  bool IsCaughtByInflection(std::string_view word) const;

  const std::set<std::string>& Listed() const { return listed_; }
  const std::set<std::string>& Allowed() const { return allowed_; }

 private:
  std::string Blocking(const std::string& word, int depth, bool useAllowList) const;

  std::set<std::string> listed_;
  std::set<std::string> exactOnly_;  // listed, but their look-alike inflections are other words
  std::set<std::string> allowed_;
};

// The words of which `word` may be an inflection: "cums" -> "cum", "raped" -> "rape", "sluttier" ->
// "slutty", "orgies" -> "orgy". Candidates, not all real words.
std::vector<std::string> InflectionStems(std::string_view word);

}  // namespace levelgen
