// The words a level may use, read from the scowl lists: answers come from the common sizes only and
// never from the blocklist; extra and two-letter words come from the larger sizes. Only the word
// lists are read (scowl keeps abbreviations, contractions and proper names in lists of their own),
// and only plain lower-case a-z entries, which leaves out capitalised, apostrophe and accented words.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/levelgen/letter_count.h"

namespace levelgen {

struct Word {
  std::string text;
  int commonness = 0;  // the smallest scowl size that lists the word: 10 is the most common
  bool answerable = false;
  LetterCount letters;
};

struct LexiconOptions {
  std::filesystem::path scowlDir = "/usr/share/dict/scowl";
  std::filesystem::path blocklist;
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

 private:
  std::vector<Word> words_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace levelgen
