/*
 * Turns one typed line into one call on the targets: the text is trimmed, lowered and split, the
 * first word picks the command and the second the setter. Missing or bad numbers leave as
 * exceptions from Word and ParseCommandNumber, unknown words go to the error target.
 */
#include "debug/admin_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Gives at least one word, so words[0] exists even for text without a space.
std::vector<std::string> SplitAtSpaces(const std::string& s) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(' ', start);
    words.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return words;
    start = at + 1;
  }
}

const std::string& Word(const std::vector<std::string>& words, size_t i) {
  if (i >= words.size()) throw AdminCommandError("missing argument " + std::to_string(i));
  return words[i];
}

}  // namespace

// from_chars takes a minus but no plus, so a plus is skipped first. "12a" and "2147483648" throw.
int ParseCommandNumber(const std::string& word) {
  const char* b = word.data();
  const char* e = b + word.size();
  if (b != e && *b == '+') ++b;
  int value = 0;
  auto [ptr, ec] = std::from_chars(b, e, value);
  if (b == e || ec != std::errc() || ptr != e) throw AdminCommandError("not a 32-bit number: \"" + word + "\"");
  return value;
}

// True means a command was tried, even an unknown one. "Set COIN 500" becomes set, coin, 500 and
// calls setItemCount(COIN, 500); words after the third are ignored.
bool RunAdminCommand(const std::string& text, const AdminTargets& t) {
  std::string line = Trim(text);
  if (line.empty()) return false;
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::vector<std::string> words = SplitAtSpaces(line);
  if (words[0] == "ad") {
    t.updateAd();
    return true;
  }
  if (words[0] != "set") {
    t.error("unrecognize cmd!");
    return true;
  }
  const std::string& what = Word(words, 1);
  struct ItemWord {
    const char* word;
    ItemType type;
  };
  static constexpr ItemWord items[] = {{"coin", ItemType::COIN},       {"rh", ItemType::RANDOM_HINT},
                                       {"dh", ItemType::POINT_HINT},   {"mh", ItemType::MULTI_HINT},
                                       {"pb", ItemType::PRE_BONUS}};
  for (const auto& item : items) {
    if (what == item.word) {
      t.setItemCount(item.type, ParseCommandNumber(Word(words, 2)));
      return true;
    }
  }
  if (what == "lv") {
    t.setLevel(ParseCommandNumber(Word(words, 2)));
  } else if (what == "week") {
    // Parsed before the activity is asked for, so a bad number is reported first.
    const int score = ParseCommandNumber(Word(words, 2));
    if (!t.hasWeekendActivity()) throw AdminCommandError("no weekend activity is current");
    t.setWeekScore(score);
  } else {
    t.error("unrecognize set args " + what + "!");
  }
  return true;
}
