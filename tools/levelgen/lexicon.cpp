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

// Calls add(word) for every plain entry of the list; a missing list is an error because a
// silently smaller dictionary would change every level.
template <typename Add>
bool ReadList(const std::filesystem::path& file, Add add, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read " + file.string();
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsPlainWord(line)) add(line);
  }
  return true;
}

}  // namespace

std::optional<Lexicon> Lexicon::Load(const LexiconOptions& options, std::string* error) {
  std::set<std::string> blocked;
  auto block = [&](const std::string& w) { blocked.insert(w); };
  if (!options.blocklist.empty() && !ReadList(options.blocklist, block, error)) return std::nullopt;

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

  Lexicon lexicon;
  for (const auto& [text, size] : commonness) {
    Word word{text, size, false, LetterCount::Of(text)};
    word.answerable = size <= options.answerMaxSize && text.size() >= 3 && !blocked.contains(text) &&
                      inEveryVariant.contains(text);
    lexicon.words_.push_back(std::move(word));
  }
  std::stable_sort(lexicon.words_.begin(), lexicon.words_.end(),
                   [](const Word& a, const Word& b) { return a.text.size() < b.text.size(); });
  for (size_t i = 0; i < lexicon.words_.size(); ++i) lexicon.index_.emplace(lexicon.words_[i].text, i);
  return lexicon;
}

const Word* Lexicon::Find(const std::string& text) const {
  auto it = index_.find(text);
  return it == index_.end() ? nullptr : &words_[it->second];
}

std::vector<const Word*> Lexicon::Spellable(const LetterCount& wheel) const {
  std::vector<const Word*> found;
  const int size = wheel.Size();
  for (const Word& w : words_) {
    if (static_cast<int>(w.text.size()) > size) break;
    if (wheel.Holds(w.letters)) found.push_back(&w);
  }
  return found;
}

}  // namespace levelgen
