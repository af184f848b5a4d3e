// The game's static toolbox for plain data: text hashes, integer lists in text, texts in the player's
// language, store price texts, list and bit helpers, random choice, JSON text helpers and debug texts.
// Main thread only: the shared generator and the hooks are unguarded. The helpers that work on the
// scene, geometry and pictures live elsewhere under the same namespace.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/json.h"
#include "foundation/toolbox/date_time.h"
#include "foundation/toolbox/format.h"
#include "foundation/toolbox/random_generator.h"

namespace GameUtils {

// Hashing and integer texts
// h = unit XOR (h x 33) modulo 2^32 over the UTF-16 units of the text, from the last to the first.
uint32_t HashString(std::string_view text, int32_t seed = 5381);
uint32_t HashString(std::u16string_view text, int32_t seed = 5381);
// A 32-bit integer with an optional sign and surrounding white space, else defaultValue.
int32_t ParseWithDefault(std::string_view text, int32_t defaultValue);
// Clears result, then appends every piece between separators that is a 32-bit integer.
void SplitStringToIds(std::vector<int32_t>& result, std::string_view text, char separator);
// "(1,2)(3,4)" with left "(", right ")" and base "," gives {1, 2} and {3, 4}.
void SplitStringToIdArrays(std::vector<std::vector<int32_t>>& result, std::string_view text, char baseSeparator,
                           char leftSeparator, char rightSeparator);
std::string JoinIdsToString(const std::vector<int32_t>& ids, char separator);
struct HostAddress {
  std::string host;
  // 0 when the text has no port or the port is not a number.
  int32_t port = 0;
};
HostAddress ParseHost(std::string_view text);

// Texts in the player's language
// The localization manager plugs in here, for the current run only; until then (after
// SetTranslator({}), and outside a run) a text id translates to itself.
using Translator = std::function<std::string(std::string_view tid)>;
void SetTranslator(Translator translator);
std::string Localization(std::string_view tid);
template <class... Args>
std::string Localization(std::string_view tid, const Args&... args) {
  return Format(Localization(tid), args...);
}
// Both shipped languages write numbers alike, so the specifier alone decides ("F0", "F2").
template <class Number>
std::string ToLocalizedString(Number value, std::string_view format) {
  return FormatArg(value).Write(format);
}
// The month's name id translated with the day of the month as its argument.
std::string FromDateMonth(const DateTime& date);
std::string FromDateAbbMonth(const DateTime& date);
std::string FormatDateToDayMonth(const DateTime& date);
// 1ST, 2ND, 3RD, 4TH, 11TH, 12TH, 13TH, 21ST ...
std::string FormatDay(int32_t day);

// Store prices
// One space after the first currency symbol that is followed by an optional sign and a digit.
std::string InsertSpaceIntoIapPrice(std::string_view price);

// Collections and random
// Shuffles with the run's SharedRandom().
template <class T>
void Shuffle(std::vector<T>& list) {
  ShuffleList(list, SharedRandom().Get());
}
// T's default for an empty list.
template <class T>
T RandomElement(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<size_t>(GlobalRandom().Get().Next(0, static_cast<int32_t>(list.size())))];
}
// Removes one element without keeping the order; an index outside the list changes nothing.
template <class T>
void UnorderedListFastRemoveAt(std::vector<T>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  if (static_cast<size_t>(index) + 1 < list.size()) list[index] = std::move(list.back());
  list.pop_back();
}
template <class T, class Sequence>
std::unordered_set<T>& AddRange(std::unordered_set<T>& set, const Sequence& sequence) {
  for (const auto& item : sequence) set.insert(item);
  return set;
}

// Bits
template <class T>
bool BitYes(T value, T target) {
  return (value & target) == target;
}
template <class T>
bool BitNo(T value, T target) {
  return (value & target) == 0;
}
template <class T>
bool BitAny(T value, T target) {
  return value != 0 && (value & target) != 0;
}
template <class T>
T BitErase(T value, T target) {
  return value & ~target;
}
// Held at the 32-bit limits instead of wrapping.
int32_t SafePlus(int32_t a, int32_t b);

// Numbers compared with a tolerance
bool FloatEqual(float a, float b, float epsilon = 0.000001f);
bool FloatApproximateEqual(float a, float b);
bool DoubleEqual(double a, double b);

// JSON, network and streams
// None, with the reader's message logged as an error, when the text is not JSON.
std::optional<engine::Json> TryParse(std::string_view json);
// Escaped for the inside of a JSON string.
std::string StringToJson(std::string_view text);
// Every backslash removed.
std::string NormalizeJsonString(std::string_view text);
// Standard Base64 of the text's UTF-8 bytes.
std::string ConvertToBase64(std::string_view text);
// The device layer plugs in its reachability for the current run; until then the network counts as
// reachable.
void SetNetworkReachability(std::function<bool()> reachable);
bool IsNetValid();
// Both Unix times fall on the same UTC calendar date (64-bit, any sign).
bool TimeStampIsTargetDate(int64_t stamp, int64_t target);
// The stream's position is at its end.
bool Eof(std::istream& reader);
// A 128-bit hash in hexadecimal as the download cache keys bundles: 32 lower-case digits. The zero hash
// for an empty or unreadable text (the latter logged as an error).
std::string GetHash(std::string_view text);

// Debug texts
// The tag and a line break, then each element: pretty, "\t{0}" and a line break; else "{0},".
template <class Sequence>
std::string FormatString(const Sequence& sequence, std::string_view tag, bool pretty) {
  std::string text = std::string(tag) + "\n";
  for (const auto& element : sequence) text += pretty ? Format("\t{0}\n", element) : Format("{0},", element);
  return text;
}
// length elements from start, each followed by ", "; -1 for either means the whole list. The range is
// cut to the list.
template <class T>
std::string FormatString(const std::vector<T>& list, int32_t start, int32_t length) {
  if (start == -1 || length == -1) {
    start = 0;
    length = static_cast<int32_t>(list.size());
  }
  std::string text;
  for (int64_t i = std::max(start, 0); i < int64_t{start} + length && i < static_cast<int64_t>(list.size()); ++i) {
    text += Format("{0}, ", list[static_cast<size_t>(i)]);
  }
  return text;
}
// "{", then " key=value " per entry, then "}".
template <class Map>
std::string ToPrettyString(const Map& dict) {
  std::string text = "{";
  for (const auto& [key, value] : dict) text += Format(" {0}={1} ", key, value);
  return text + "}";
}
// The current call stack, one "\r\n FileName: ... FullName: ... Function: ... Line: ..." per frame.
std::string StackTrace();

}  // namespace GameUtils
