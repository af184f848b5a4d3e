// GameUtils: hashes, integer texts, texts in the player's language and store prices.
#include <array>
#include <charconv>
#include <limits>

#include "engine/core/parse_number.h"
#include "engine/core/utf.h"
#include "foundation/context/game_context.h"
#include "foundation/toolbox/game_utils.h"

namespace {

// Entry 0 is a filler, so that a month from 1 to 12 is used directly as the index; the two tables
// below have the same layout.
constexpr std::array<const char*, 13> kMonthIds = {
    "",
    "TID_CODE_JANUARY",
    "TID_CODE_FEBRUARY",
    "TID_CODE_MARCH",
    "TID_CODE_APRIL",
    "TID_CODE_MAY",
    "TID_CODE_JUNE",
    "TID_CODE_JULY",
    "TID_CODE_AUGUST",
    "TID_CODE_SEPTEMBER",
    "TID_CODE_OCTOBER",
    "TID_CODE_NOVEMBER",
    "TID_CODE_DECEMBER",
};
constexpr std::array<const char*, 13> kAbbMonthIds = {
    "",
    "TID_CODE_ABB_JANUARY",
    "TID_CODE_ABB_FEBRUARY",
    "TID_CODE_ABB_MARCH",
    "TID_CODE_ABB_APRIL",
    "TID_CODE_ABB_MAY",
    "TID_CODE_ABB_JUNE",
    "TID_CODE_ABB_JULY",
    "TID_CODE_ABB_AUGUST",
    "TID_CODE_ABB_SEPTEMBER",
    "TID_CODE_ABB_OCTOBER",
    "TID_CODE_ABB_NOVEMBER",
    "TID_CODE_ABB_DECEMBER",
};
constexpr std::array<const char*, 13> kDayMonthIds = {
    "",           "TID_CODE_JAN", "TID_CODE_FEB", "TID_CODE_MAR", "TID_CODE_APR", "TID_CODE_MAY_2", "TID_CODE_JUN",
    "TID_CODE_JUL", "TID_CODE_AUG", "TID_CODE_SEP", "TID_CODE_OCT", "TID_CODE_NOV", "TID_CODE_DEC",
};

// A type of its own, so that the translator has its own slot among the objects the context looks
// up by type.
struct TranslatorSlot {
  GameUtils::Translator translator;
};

// The current run's translator; none outside a run.
GameUtils::Translator* CurrentTranslator() {
  KivSDK::GameContext* context = KivSDK::GameContext::TryCurrent();
  return context ? &context->Get<TranslatorSlot>().translator : nullptr;
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A 32-bit integer: optional sign, digits only, surrounding white space allowed.
std::optional<int32_t> ParseInt32(std::string_view text) {
  return engine::ParseInt<int32_t>(TrimSpace(text), engine::PlusSign::Allowed);
}

// The day is passed along as the argument of the localized text. The month is used as an index
// without a check, so it must lie in 1 to 12.
std::string MonthText(const std::array<const char*, 13>& ids, const DateTime& date) {
  return GameUtils::Localization(ids[static_cast<size_t>(date.Month())], date.Day());
}

// Unicode's currency symbols (Sc) in the basic plane.
bool IsCurrencySymbol(char32_t c) {
  // Both ends of a pair are inclusive; the euro sign, 0x20AC, falls in 0x20A0 to 0x20C0.
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x24, 0x24},     {0xA2, 0xA5},     {0x58F, 0x58F},   {0x60B, 0x60B},   {0x7FE, 0x7FF},
      {0x9F2, 0x9F3},   {0x9FB, 0x9FB},   {0xAF1, 0xAF1},   {0xBF9, 0xBF9},   {0xE3F, 0xE3F},
      {0x17DB, 0x17DB}, {0x20A0, 0x20C0}, {0xA838, 0xA838}, {0xFDFC, 0xFDFC}, {0xFE69, 0xFE69},
      {0xFF04, 0xFF04}, {0xFFE0, 0xFFE1}, {0xFFE5, 0xFFE6},
  };
  for (auto [low, high] : kRanges) {
    if (c >= low && c <= high) return true;
  }
  return false;
}

// Decimal digits of the scripts store prices are written in.
bool IsDecimalDigit(char32_t c) {
  // Each entry is a script's zero, with its other nine digits directly after it: 0x660 stands for
  // 0x660 to 0x669.
  static constexpr char32_t kZeros[] = {0x30, 0x660, 0x6F0, 0x966, 0x9E6, 0xE50, 0xFF10};
  for (char32_t zero : kZeros) {
    if (c >= zero && c <= zero + 9) return true;
  }
  return false;
}

}  // namespace

namespace GameUtils {

// Works from the last unit to the first, and unsigned arithmetic lets the product wrap at 32 bits.
// With seed 0, "ab" gives 98 for b, then 98 * 33 = 3234, and 3234 ^ 97 = 3267. An empty text gives
// the seed.
uint32_t HashString(std::u16string_view text, int32_t seed) {
  auto h = static_cast<uint32_t>(seed);
  for (size_t i = text.size(); i-- > 0;) h = static_cast<uint32_t>(text[i]) ^ (h * 33u);
  return h;
}

// Goes through UTF-16 so that both overloads give the same hash for the same text.
uint32_t HashString(std::string_view text, int32_t seed) { return HashString(engine::utf::ToUtf16(text), seed); }

int32_t ParseWithDefault(std::string_view text, int32_t defaultValue) {
  return ParseInt32(text).value_or(defaultValue);
}

// Pieces that are not integers are skipped without notice: "1,,x,3" gives 1 and 3, so a position
// in the result need not match the position in the text. Old contents of `result` are discarded.
void SplitStringToIds(std::vector<int32_t>& result, std::string_view text, char separator) {
  result.clear();
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find(separator, begin);
    if (end == std::string_view::npos) end = text.size();
    if (std::optional<int32_t> id = ParseInt32(text.substr(begin, end - begin))) result.push_back(*id);
    begin = end + 1;
  }
}

// Each group starts after a left separator. With ',', '[' and ']', the text "[1,2],[3,4]" splits
// at '[' into an empty piece, "1,2]," and "3,4]"; trimming the closing characters leaves "1,2" and
// "3,4", so the result is {1,2} and {3,4}. Groups without a valid integer are left out.
void SplitStringToIdArrays(std::vector<std::vector<int32_t>>& result, std::string_view text, char baseSeparator,
                           char leftSeparator, char rightSeparator) {
  result.clear();
  std::string compact;
  for (char c : text) {
    // Spaces go everywhere, also inside numbers, so "1 2" reads as 12. This also puts the closing
    // characters of a group side by side for the trimming below.
    if (c != ' ') compact += c;
  }
  std::string_view rest = compact;
  size_t begin = 0;
  while (begin <= rest.size()) {
    size_t end = rest.find(leftSeparator, begin);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view piece = TrimSpace(rest.substr(begin, end - begin));
    while (!piece.empty() && (piece.back() == rightSeparator || piece.back() == baseSeparator)) piece.remove_suffix(1);
    // Moved on before the `continue`, since an empty piece would otherwise repeat the loop
    // forever.
    begin = end + 1;
    if (piece.empty()) continue;
    std::vector<int32_t> ids;
    SplitStringToIds(ids, piece, baseSeparator);
    if (!ids.empty()) result.push_back(std::move(ids));
  }
}

std::string JoinIdsToString(const std::vector<int32_t>& ids, char separator) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += separator;
    text += std::to_string(ids[i]);
  }
  return text;
}

// The port ends at a second colon, so "host:80:x" gives "host" and 80. A missing or unreadable
// port gives 0.
HostAddress ParseHost(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {std::string(text), 0};
  size_t portEnd = text.find(':', colon + 1);
  if (portEnd == std::string_view::npos) portEnd = text.size();
  return {std::string(text.substr(0, colon)), ParseInt32(text.substr(colon + 1, portEnd - colon - 1)).value_or(0)};
}

void SetTranslator(Translator translator) {
  // Outside a run there is nowhere to keep the translator, and the call does nothing.
  if (Translator* current = CurrentTranslator()) *current = std::move(translator);
}

std::string Localization(std::string_view tid) {
  const Translator* translator = CurrentTranslator();
  // Without a translator the id itself is the text.
  return translator && *translator ? (*translator)(tid) : std::string(tid);
}

std::string FromDateMonth(const DateTime& date) { return MonthText(kMonthIds, date); }
std::string FromDateAbbMonth(const DateTime& date) { return MonthText(kAbbMonthIds, date); }
std::string FormatDateToDayMonth(const DateTime& date) { return MonthText(kDayMonthIds, date); }

std::string FormatDay(int32_t day) {
  const char* suffix = "TH";
  // 11 to 13 keep TH although they end in 1 to 3, while 21 goes by its last digit and becomes
  // 21ST. The test fits days of a month, not larger numbers such as 112.
  if (day != 11 && day != 12 && day != 13) {
    switch (day % 10) {
      case 1:
        suffix = "ST";
        break;
      case 2:
        suffix = "ND";
        break;
      case 3:
        suffix = "RD";
        break;
      default:
        break;
    }
  }
  return std::to_string(day) + suffix;
}

// "$5.99" becomes "$ 5.99" and "$-5" becomes "$ -5": the space goes between the symbol and the
// sign. Only the first symbol followed by a number is split. A price that ends in its symbol, or
// already has a space after it, comes back unchanged.
std::string InsertSpaceIntoIapPrice(std::string_view price) {
  std::u16string units = engine::utf::ToUtf16(price);
  // Written as i + 1 < size so that an empty text does not wrap around and the unit after the
  // symbol always exists.
  for (size_t i = 0; i + 1 < units.size(); ++i) {
    if (!IsCurrencySymbol(units[i])) continue;
    size_t digit = i + 1;
    if (units[digit] == u'-' || units[digit] == u'+') ++digit;
    if (digit < units.size() && IsDecimalDigit(units[digit])) {
      units.insert(i + 1, 1, u' ');
      return engine::utf::ToUtf8(units);
    }
  }
  return std::string(price);
}

}  // namespace GameUtils
