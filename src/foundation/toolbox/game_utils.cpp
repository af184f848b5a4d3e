// GameUtils: numbers, the shared generator, JSON and stream helpers and debug texts.
#include "foundation/toolbox/game_utils.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <limits>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "foundation/context/game_context.h"

namespace {

// The context finds this by its type, so it needs a struct of its own. An empty function means
// that no test was plugged in.
struct ReachabilitySlot {
  std::function<bool()> reachable;
};

// The current run's reachability test; none outside a run.
std::function<bool()>* Reachability() {
  KivSDK::GameContext* context = KivSDK::GameContext::TryCurrent();
  return context ? &context->Get<ReachabilitySlot>().reachable : nullptr;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "module(mangled+0x1f) [0x...]" as file, class and method.
struct Frame {
  std::string file, fullName, function;
};

// Takes a line such as "game(_ZN3Foo3barEv+0x1f)" apart into file "game", fullName "Foo" and
// function "bar". A line without a parenthesis becomes the file alone.
Frame ParseFrame(const char* symbol) {
  std::string text = symbol;
  Frame frame;
  size_t open = text.find('(');
  frame.file = text.substr(0, open);
  if (open == std::string::npos) return frame;
  size_t plus = text.find_first_of("+)", open);
  std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  // The demangler allocates its result, which is freed below once copied. On failure it returns
  // null, the mangled name is kept, and freeing null does nothing.
  char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // The parameter list is dropped before the search for the last "::", since parameter types may
  // contain scopes of their own.
  std::string bare = name.substr(0, name.find('('));
  size_t scope = bare.rfind("::");
  if (scope == std::string::npos) {
    frame.function = bare;
  } else {
    frame.fullName = bare.substr(0, scope);
    frame.function = bare.substr(scope + 2);
  }
  return frame;
}

}  // namespace

namespace GameUtils {

int32_t SafePlus(int32_t a, int32_t b) {
  // Summed in 64 bits, where two 32-bit values cannot overflow, and only then held at the limits.
  int64_t sum = int64_t{a} + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

bool FloatEqual(float a, float b, float epsilon) {
  float d = a - b;
  // Both bounds are inclusive. A NaN difference fails both tests, so NaN equals nothing, and
  // neither do two infinities of the same sign.
  return d >= -epsilon && d <= epsilon;
}
bool FloatApproximateEqual(float a, float b) { return FloatEqual(a, b, 0.01f); }
bool DoubleEqual(double a, double b) {
  double d = a - b;
  return d >= -0.00000001 && d <= 0.00000001;
}

std::optional<engine::Json> TryParse(std::string_view json) {
  std::string error;
  std::optional<engine::Json> tree = engine::ParseJson(json, &error);
  if (!tree) engine::Log::Error("[GameUtils] TryParse: " + error);
  return tree;
}

std::string StringToJson(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is fine for UTF-8, because bytes of multi-byte characters never match these
  // ASCII cases.
  for (char c : text) {
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '/': out += "\\/"; break;
      case '\\': out += "\\\\"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::string NormalizeJsonString(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\\') out += c;
  }
  return out;
}

std::string ConvertToBase64(std::string_view text) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((text.size() + 2) / 3 * 4);
  for (size_t i = 0; i < text.size(); i += 3) {
    // The cast to unsigned char stops bytes above 127 from being sign-extended over the other
    // bits. Three bytes form 24 bits, read as four groups of six; "Ma" lacks the third byte and
    // gives "TWE=".
    uint32_t chunk = static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << 16;
    if (i + 1 < text.size()) chunk |= static_cast<uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8;
    if (i + 2 < text.size()) chunk |= static_cast<unsigned char>(text[i + 2]);
    out += kAlphabet[(chunk >> 18) & 63];
    out += kAlphabet[(chunk >> 12) & 63];
    out += i + 1 < text.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
    out += i + 2 < text.size() ? kAlphabet[chunk & 63] : '=';
  }
  return out;
}

void SetNetworkReachability(std::function<bool()> reachable) {
  // Outside a run there is nowhere to store the test, so it is dropped.
  if (std::function<bool()>* current = Reachability()) *current = std::move(reachable);
}

bool TimeStampIsTargetDate(int64_t stamp, int64_t target) {
  // Rounds down for negative times as well: second -1 is day -1 and second 0 is day 0, where plain
  // division would put both on day 0.
  auto day = [](int64_t seconds) { return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400); };
  return day(stamp) == day(target);
}

bool IsNetValid() {
  const std::function<bool()>* reachable = Reachability();
  return !reachable || !*reachable || (*reachable)();
}

bool Eof(std::istream& reader) {
  // A stream that has failed or cannot tell its position counts as ended. Otherwise the length is
  // found by seeking to the end, and the position is put back afterwards.
  std::istream::pos_type position = reader.tellg();
  if (position == std::istream::pos_type(-1)) return true;
  reader.seekg(0, std::ios::end);
  std::istream::pos_type length = reader.tellg();
  reader.seekg(position);
  return position == length;
}

std::string GetHash(std::string_view text) {
  std::string digits(32, '0');
  for (size_t i = 0; i < text.size(); ++i) {
    int value = HexValue(text[i]);
    if (value < 0) {
      engine::Log::Error(Format("OTA >> exception occurred while parse hash string: {0}",
                                "not a hexadecimal digit in \"" + std::string(text) + "\""));
      return std::string(32, '0');
    }
    // Digits fill from the left, so "AB" gives "ab" followed by 30 zeros. Those past the 32nd are
    // dropped, yet a bad character among them still yields the zero hash.
    if (i < digits.size()) digits[i] = "0123456789abcdef"[value];
  }
  return digits;
}

std::string StackTrace() {
  void* addresses[64];
  int count = backtrace(addresses, 64);
  // The array and its strings are one allocated block, so a single free releases them, after
  // ParseFrame has copied what it needs. A null result skips the loop and gives an empty text.
  char** symbols = backtrace_symbols(addresses, count);
  std::string text;
  // Frame 0 is this function.
  for (int i = 1; symbols && i < count; ++i) {
    Frame frame = ParseFrame(symbols[i]);
    text += "\r\n FileName: " + frame.file + " FullName: " + frame.fullName + " Function: " + frame.function +
            " Line: 0";
  }
  std::free(symbols);
  return text;
}

}  // namespace GameUtils
