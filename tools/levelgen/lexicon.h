// The words a level may use, read from the scowl lists: answers come from the common sizes only;
// extra and two-letter words come from the larger sizes. A word the filter blocks is no word of any
// level; it is kept aside only to count what the lists cost. Only the word lists are read (scowl
// keeps abbreviations, contractions and proper names in lists of their own), and only plain
// lower-case a-z entries, which leaves out capitalised, apostrophe and accented words. The
// contraction lists are read for one rule: a word that reads as a commoner contraction with its
// apostrophe dropped ("wont", "cant") is never an answer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/levelgen/letter_count.h"
#include "tools/levelgen/word_filter.h"

namespace levelgen {

struct Word {
  std::string text;
  int commonness = 0;  // the smallest scowl size that lists the word: 10 is the most common
  bool answerable = false;
  bool contraction = false;  // would be answerable, but reads as a commoner contraction
  LetterCount letters;
};

struct LexiconOptions {
  std::filesystem::path scowlDir = "/usr/share/dict/scowl";
  const WordFilter* filter = nullptr;  // none: every word of the lists is accepted
  int answerMaxSize = 35;
  int acceptedMaxSize = 70;
  int maxLength = 7;  // the largest wheel
};

class Lexicon {
 public:
  static std::optional<Lexicon> Load(const LexiconOptions& options, std::string* error);

  // Every accepted word of 2 to maxLength letters, ordered by length, then alphabetically.
  const std::vector<Word>& Words() const { return words_; }
  const Word* Find(const std::string& text) const;
  // Accepted words spellable from the letters, in the order of Words().
  std::vector<const Word*> Spellable(const LetterCount& wheel) const;
  // The words the filter took out, as they would have been, in the order of Words().
  const std::vector<Word>& Blocked() const { return blocked_; }
  // Those of them spellable from the letters.
  std::vector<const Word*> BlockedSpellable(const LetterCount& wheel) const;

 private:
  std::vector<Word> words_;
  std::vector<Word> blocked_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace levelgen
