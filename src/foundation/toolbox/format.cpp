/*
 * Fills numbered placeholders and writes numbers as text. FormatArgs walks the pattern from left
 * to right, copies literal text and passes each placeholder's specifier to FormatArg::Write, which
 * parses it and picks the decimal, hexadecimal or fixed-point writer. A specifier that cannot be
 * used ends in WriteDefault and is not reported as a fault; only malformed placeholders and
 * missing arguments are. No state is kept between calls.
 */
#include "foundation/toolbox/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Specifier letter and its optional precision ("D2" -> 'D', 2; "F" -> 'F', -1).
struct Specifier {
  char letter = 0;
  // -1 means that no precision was given: PadDigits then adds no zeros, and F falls back to two
  // decimals.
  int precision = -1;
  bool valid = false;
};

// valid is set only at the very end, so each early return sends Write to the default text. "D123"
// fails on its length, "D2x" because the number stops before the end of the text.
Specifier ParseSpecifier(std::string_view text) {
  Specifier parsed;
  if (text.empty()) return parsed;
  parsed.letter = text[0];
  std::string_view digits = text.substr(1);
  if (digits.size() > 2) return parsed;
  if (!digits.empty()) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return parsed;
    parsed.precision = value;
  }
  parsed.valid = true;
  return parsed;
}

// Zeros go in before the sign, so the minus does not count as a digit: -7 with three digits gives
// "-007". The size is cast to int because an unsigned comparison would turn a minDigits of -1 into
// a huge number.
std::string PadDigits(std::string digits, int minDigits, bool negative) {
  if (minDigits > static_cast<int>(digits.size())) digits.insert(0, minDigits - digits.size(), '0');
  if (negative) digits.insert(0, 1, '-');
  return digits;
}

std::string DecimalDigits(uint64_t magnitude) {
  // A 64-bit value has at most 20 decimal digits, so the buffer cannot run out. to_chars writes no
  // terminator, hence the string is built up to end.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
  return std::string(buf, end);
}

std::string HexDigits(uint64_t bits, bool upper) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, bits, 16);
  std::string text(buf, end);
  if (upper) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

// Shortest text that reads back as the same value; exponent form below 1e-4 and from 1e15.
template <class F>
std::string ShortestText(F value) {
  // NaN is the one value that differs from itself. These three cases must leave early, since the
  // code below expects an exponent in the text.
  if (value != value) return "NaN";
  if (value == std::numeric_limits<F>::infinity()) return "Infinity";
  if (value == -std::numeric_limits<F>::infinity()) return "-Infinity";
  char buf[64];
  // The scientific form is written first just to learn the decimal exponent. 0.00012 gives
  // "1.2e-04" and goes on to the fixed form, while 0.00001 gives "1e-05" and becomes "1E-05".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, end);
  size_t e = sci.find('e');
  int exponent = std::atoi(sci.c_str() + e + 1);
  if (exponent < -4 || exponent >= 15) {
    std::string text = sci.substr(0, e);
    text += exponent < 0 ? "E-" : "E+";
    if (std::abs(exponent) < 10) text += '0';
    text += DecimalDigits(static_cast<uint64_t>(std::abs(exponent)));
    return text;
  }
  auto [fend, fec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, fend);
}

}  // namespace

// Rounding looks at the first dropped digit of the exact decimal expansion: 0.125 at two decimals
// gives "0.13", but 1.005 gives "1.00" because the stored double lies just below 1.005.
std::string FormatFixed(double value, int decimals) {
  if (value != value) return "NaN";
  if (value == std::numeric_limits<double>::infinity()) return "Infinity";
  if (value == -std::numeric_limits<double>::infinity()) return "-Infinity";
  decimals = std::clamp(decimals, 0, 99);
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  // The C library prints exact digits; printing well past the wanted precision and rounding the
  // digit text ourselves turns its round-half-even into round-half-away-from-zero.
  constexpr int kExtra = 30;
  // Up to 309 integer digits, the point, 129 decimals and the terminator.
  char buf[512];
  int size = std::snprintf(buf, sizeof buf, "%.*f", decimals + kExtra, magnitude);
  std::string digits(buf, static_cast<size_t>(std::clamp(size, 0, static_cast<int>(sizeof buf) - 1)));
  size_t point = digits.find('.');
  // With no decimals the point is cut off too, so 2.5 becomes "2" before rounding makes it "3".
  size_t keep = point + (decimals > 0 ? decimals + 1 : 0);
  // Must be read before the resize below, which removes this digit.
  bool roundUp = digits[point + decimals + 1] >= '5';
  digits.resize(keep);
  if (roundUp) {
    // Carries leftwards through nines and over the point. 9.99 at one decimal is cut to "9.9",
    // turns into "0.0" with i at -1, and the inserted 1 makes it "10.0".
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[i] == '.') continue;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 0) digits.insert(0, 1, '1');
  }
  if (negative) digits.insert(0, 1, '-');
  return digits;
}

std::string FormatArg::WriteDefault() const {
  switch (kind_) {
    case Kind::Signed:
      // Negating in unsigned arithmetic keeps the lowest 64-bit value valid, as its magnitude does
      // not fit a signed integer.
      return PadDigits(DecimalDigits(signed_ < 0 ? 0 - static_cast<uint64_t>(signed_) : signed_), 0, signed_ < 0);
    case Kind::Unsigned:
      return DecimalDigits(unsigned_);
    case Kind::Single:
      // Narrowed back to float so that the shortest text is sought among floats: 0.1f gives "0.1"
      // and not the longer digits of its double value.
      return ShortestText(static_cast<float>(double_));
    case Kind::Double:
      return ShortestText(double_);
    case Kind::Text:
      return std::string(text_);
  }
  return {};
}

std::string FormatArg::Write(std::string_view specifier) const {
  Specifier parsed = ParseSpecifier(specifier);
  if (!parsed.valid || kind_ == Kind::Text) return WriteDefault();
  bool integer = kind_ == Kind::Signed || kind_ == Kind::Unsigned;
  bool negative = kind_ == Kind::Signed && signed_ < 0;
  uint64_t magnitude = kind_ == Kind::Unsigned ? unsigned_ : (negative ? 0 - static_cast<uint64_t>(signed_) : signed_);
  switch (parsed.letter) {
    case 'D':
    case 'd':
      if (!integer) break;
      return PadDigits(DecimalDigits(magnitude), parsed.precision, negative);
    case 'X':
    case 'x': {
      if (!integer) break;
      // Negative values show their two's-complement bits at the argument's own width.
      uint64_t bits = kind_ == Kind::Unsigned ? unsigned_ : static_cast<uint64_t>(signed_);
      // A 16-bit -1 is cut to FFFF here. Eight-byte values skip the mask, because shifting by 64
      // bits is undefined.
      if (bytes_ < 8) bits &= (uint64_t{1} << (bytes_ * 8)) - 1;
      return PadDigits(HexDigits(bits, parsed.letter == 'X'), parsed.precision, false);
    }
    case 'F':
    case 'f': {
      int decimals = parsed.precision < 0 ? 2 : parsed.precision;
      // Integers get their zeros as text instead of passing through double, which would lose
      // digits above 2^53.
      if (integer) {
        std::string text = PadDigits(DecimalDigits(magnitude), 0, negative);
        return decimals > 0 ? text + "." + std::string(decimals, '0') : text;
      }
      return FormatFixed(double_, decimals);
    }
    default:
      break;
  }
  return WriteDefault();
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args, std::string* error) {
  auto fault = [error](const char* what) {
    // Keeps the first fault only; this relies on the clear below having emptied the caller's
    // string.
    if (error && error->empty()) *error = what;
  };
  if (error) error->clear();
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    if (c == '}') {
      // "}}" is one literal brace; a lone one is kept as it stands.
      out += '}';
      i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) {
      fault("Input string was not in a correct format.");
      out.append(pattern.substr(i));
      break;
    }
    std::string_view body = pattern.substr(i + 1, close - i - 1);
    // Without a colon, find gives npos and the whole body is the index. "{0:D2}" splits into "0"
    // and "D2".
    std::string_view indexText = body.substr(0, body.find(':'));
    std::string_view specifier = indexText.size() < body.size() ? body.substr(indexText.size() + 1) : std::string_view{};
    size_t index = 0;
    auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The whole index text must be an unsigned number, so "{}", "{-1}" and "{0,5}" all stay as
    // written.
    if (indexText.empty() || ec != std::errc() || end != indexText.data() + indexText.size()) {
      fault("Input string was not in a correct format.");
      out.append(pattern.substr(i, close - i + 1));
    } else if (index >= args.size()) {
      fault("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
      out.append(pattern.substr(i, close - i + 1));
    } else {
      out += args[index].Write(specifier);
    }
    i = close + 1;
  }
  return out;
}
