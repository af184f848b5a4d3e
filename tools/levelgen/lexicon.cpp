#include "tools/levelgen/lexicon.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace levelgen {
namespace {

constexpr int kSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};

bool IsPlainWord(const std::string& line) {
  if (line.empty()) return false;
  return std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Calls add(line) for every line of the list; a missing list is an error because a silently
// smaller dictionary would change every level.
template <typename Add>
bool ReadLines(const std::filesystem::path& file, Add add, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read " + file.string();
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    add(line);
  }
  return true;
}

template <typename Add>
bool ReadList(const std::filesystem::path& file, Add add, std::string* error) {
  return ReadLines(
      file,
      [&](const std::string& line) {
        if (IsPlainWord(line)) add(line);
      },
      error);
}

std::vector<const Word*> SpellableFrom(const std::vector<Word>& words, const LetterCount& wheel) {
  std::vector<const Word*> found;
  const int size = wheel.Size();
  for (const Word& w : words) {
    if (static_cast<int>(w.text.size()) > size) break;
    if (wheel.Holds(w.letters)) found.push_back(&w);
  }
  return found;
}

// Each word the contraction lists spell with their apostrophes dropped, with the smallest size
// that lists the contraction. Scowl has no contraction list for some sizes.
std::map<std::string, int> DroppedApostrophes(const LexiconOptions& options) {
  std::map<std::string, int> read;
  for (int size : kSizes) {
    if (size > options.acceptedMaxSize) break;
    const std::filesystem::path file = options.scowlDir / ("english-contractions." + std::to_string(size));
    if (!std::filesystem::exists(file)) continue;
    std::string ignored;
    ReadLines(
        file,
        [&](const std::string& line) {
          if (line.find('\'') == std::string::npos) return;
          std::string w;
          for (char c : line)
            if (c != '\'') w += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
          read.emplace(w, size);
        },
        &ignored);
  }
  return read;
}

}  // namespace

std::optional<Lexicon> Lexicon::Load(const LexiconOptions& options, std::string* error) {
  std::map<std::string, int> commonness;
  std::set<std::string> inEveryVariant;  // listed by the shared English lists
  for (int size : kSizes) {
    if (size > options.acceptedMaxSize) break;
    const std::string suffix = "." + std::to_string(size);
    auto addWord = [&](const std::string& w) {
      if (static_cast<int>(w.size()) <= options.maxLength && w.size() >= 2) commonness.emplace(w, size);
    };
    auto addShared = [&](const std::string& w) {
      addWord(w);
      inEveryVariant.insert(w);
    };
    if (!ReadList(options.scowlDir / ("english-words" + suffix), addShared, error)) return std::nullopt;
    // Spelling variants are accepted as extra words so either spelling earns the coin; answers stay
    // with the words every variant shares.
    for (const char* variant : {"american-words", "british-words"})
      if (!ReadList(options.scowlDir / (variant + suffix), addWord, error)) return std::nullopt;
  }
  const std::map<std::string, int> contractions = DroppedApostrophes(options);

  Lexicon lexicon;
  for (const auto& [text, size] : commonness) {
    Word word{text, size, false, false, LetterCount::Of(text)};
    // A tie keeps the word: "its" stays an answer beside "it's".
    const auto contraction = contractions.find(text);
    const bool commonerContraction = contraction != contractions.end() && contraction->second < size;
    const bool answerable = size <= options.answerMaxSize && text.size() >= 3 && inEveryVariant.contains(text);
    word.answerable = answerable && !commonerContraction;
    word.contraction = answerable && commonerContraction;
    const bool blocked = options.filter && options.filter->IsBlocked(text);
    (blocked ? lexicon.blocked_ : lexicon.words_).push_back(std::move(word));
  }
  auto byLength = [](const Word& a, const Word& b) { return a.text.size() < b.text.size(); };
  std::stable_sort(lexicon.words_.begin(), lexicon.words_.end(), byLength);
  std::stable_sort(lexicon.blocked_.begin(), lexicon.blocked_.end(), byLength);
  for (size_t i = 0; i < lexicon.words_.size(); ++i) lexicon.index_.emplace(lexicon.words_[i].text, i);
  return lexicon;
}

const Word* Lexicon::Find(const std::string& text) const {
  auto it = index_.find(text);
  return it == index_.end() ? nullptr : &words_[it->second];
}

std::vector<const Word*> Lexicon::Spellable(const LetterCount& wheel) const { return SpellableFrom(words_, wheel); }

std::vector<const Word*> Lexicon::BlockedSpellable(const LetterCount& wheel) const {
  return SpellableFrom(blocked_, wheel);
}

}  // namespace levelgen
