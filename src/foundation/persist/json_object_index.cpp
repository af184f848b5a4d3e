/*
 * Walks a JSON text once from left to right and notes where each top-level value lies. Index takes
 * the outer object apart itself and hands each value to Value, which checks nested content by
 * recursion through Container and the scalar methods. They share one cursor, which only moves
 * forward, and one error text; a failure is passed straight up with no second attempt. Offsets
 * count from the start of the given text, byte-order mark included, so spans must be cut from that
 * same text.
 */
#include "foundation/persist/json_object_index.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "foundation/persist/json_text.h"

namespace JsonText {
namespace {

// A recursive-descent checker over bytes. Nesting is bounded by kMaxDepth, so the recursion is too.
class Scanner {
 public:
  // Keeps a view, so the text must outlive the scanner. The cursor is not reset, so a scanner
  // serves for one Index call.
  explicit Scanner(std::string_view text) : s_(text) {}

  // For {"a":1,"b":{}} the result is "a" at offset 5 with length 1, kind Other, and "b" at offset
  // 11 with length 2, kind Object.
  std::optional<std::vector<MemberSpan>> Index() {
    if (s_.starts_with("\xEF\xBB\xBF")) p_ = 3;  // a byte-order mark, which the tree reader skips too
    SkipSpace();
    if (!Peek('{')) return Fail("the text is not a JSON object");
    ++p_;
    std::vector<MemberSpan> members;
    std::unordered_map<std::string, size_t> seen;
    SkipSpace();
    if (Peek('}')) {
      ++p_;
    } else {
      while (true) {
        SkipSpace();
        std::string key;
        // After a comma a key is required, so {"a":1,} fails here.
        if (!String(&key)) return std::nullopt;
        SkipSpace();
        if (!Peek(':')) return Fail("':' expected");
        ++p_;
        SkipSpace();
        MemberSpan m;
        m.offset = p_;
        // The 1 counts the outer object, which is already open.
        if (!Value(1)) return std::nullopt;
        m.length = p_ - m.offset;
        // Value has accepted at least one byte, and of the values it accepts only null begins with
        // 'n', so the first byte settles the kind.
        const char first = s_[m.offset];
        m.kind = first == '{' ? MemberSpan::Kind::Object : first == 'n' ? MemberSpan::Kind::Null : MemberSpan::Kind::Other;
        auto [it, fresh] = seen.try_emplace(key, members.size());
        if (fresh) {
          m.key = std::move(key);
          members.push_back(std::move(m));
        } else {
          m.key = std::move(members[it->second].key);
          members[it->second] = std::move(m);
        }
        SkipSpace();
        if (Peek(',')) {
          ++p_;
          continue;
        }
        if (Peek('}')) {
          ++p_;
          break;
        }
        return Fail("',' or '}' expected");
      }
    }
    SkipSpace();
    if (p_ != s_.size()) return Fail("trailing data after the object");
    return members;
  }

  const std::string& Error() const { return error_; }

 private:
  // Keeps the first reason and its byte position. The return type suits Index directly; the
  // methods that answer bool follow the call with ", false".
  std::nullopt_t Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(p_);
    return std::nullopt;
  }
  bool Peek(char c) const { return p_ < s_.size() && s_[p_] == c; }
  void SkipSpace() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\r' || s_[p_] == '\t')) ++p_;
  }

  bool Value(int depth) {
    if (p_ >= s_.size()) return Fail("value expected"), false;
    switch (s_[p_]) {
      case '{': return Container(depth, '}');
      case '[': return Container(depth, ']');
      case '"': return String(nullptr);
      case 't': return Literal("true");
      case 'f': return Literal("false");
      case 'n': return Literal("null");
      // Any other byte lands here too, so a stray ']' or letter is reported as an invalid value.
      default: return Number();
    }
  }

  bool Container(int depth, char close) {
    // `depth` counts the containers already open, and this one adds one more. A nesting of exactly
    // kMaxDepth is accepted.
    if (depth + 1 > kMaxDepth) return Fail("nesting deeper than " + std::to_string(kMaxDepth)), false;
    const bool object = close == '}';
    ++p_;
    SkipSpace();
    // The empty container is settled before the loop, because inside it a close right after a
    // comma must fail, as in [1,].
    if (Peek(close)) return ++p_, true;
    while (true) {
      SkipSpace();
      if (object) {
        if (!String(nullptr)) return false;
        SkipSpace();
        if (!Peek(':')) return Fail("':' expected"), false;
        ++p_;
        SkipSpace();
      }
      if (!Value(depth + 1)) return false;
      SkipSpace();
      if (Peek(',')) {
        ++p_;
        continue;
      }
      if (Peek(close)) return ++p_, true;
      return Fail(object ? "',' or '}' expected" : "',' or ']' expected"), false;
    }
  }

  bool Literal(std::string_view word) {
    // Near the end substr gives a shorter piece, which cannot equal the word. What follows the
    // word is left to the caller: "nullx" fails there for want of a comma or a close.
    if (s_.substr(p_, word.size()) != word) return Fail("invalid literal"), false;
    p_ += word.size();
    return true;
  }

  bool Digits() {
    const size_t start = p_;
    while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
    return p_ > start;
  }

  bool Number() {
    const size_t start = p_;
    if (Peek('-')) ++p_;
    // A leading zero stands alone: of "01" only the 0 is taken, and the caller then fails on the
    // 1.
    if (Peek('0')) ++p_;
    else if (!(p_ < s_.size() && s_[p_] >= '1' && s_[p_] <= '9') || !Digits()) return Fail("invalid value"), false;
    if (Peek('.')) {
      ++p_;
      if (!Digits()) return Fail("digit expected after '.'"), false;
    }
    if (Peek('e') || Peek('E')) {
      ++p_;
      if (Peek('+') || Peek('-')) ++p_;
      if (!Digits()) return Fail("digit expected in the exponent"), false;
    }
    // The tree reader refuses a number that overflows a double (a tiny one becomes 0 there, and here).
    double value = 0;
    // The shape is checked by hand first because from_chars also accepts forms that JSON does not,
    // such as "1.". It reports too large and too small with the same code, hence the second test:
    // 1e400 is refused, 1e-400 passes.
    const auto [end, fault] = std::from_chars(s_.data() + start, s_.data() + p_, value);
    if (fault == std::errc::result_out_of_range && MagnitudeAboveOne(s_.substr(start, p_ - start)))
      return Fail("number beyond the range of a double"), false;
    return true;
  }

  // Whether a well-formed number that is out of a double's range is out of it at the large end.
  static bool MagnitudeAboveOne(std::string_view number) {
    const size_t e = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, e);
    if (mantissa.starts_with('-')) mantissa.remove_prefix(1);
    long long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view digits = number.substr(e + 1);
      const bool negative = digits.starts_with('-');
      if (negative || digits.starts_with('+')) digits.remove_prefix(1);
      // Saturate: a thousand-digit exponent is as far out as a twenty-digit one.
      for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1LL << 40);
      if (negative) exponent = -exponent;
    }
    const size_t dot = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, dot);
    // A whole part other than "0" has no leading zero, so its length gives the size: 1e400 yields
    // 401 and is large, 123e-400 yields -397 and is small.
    if (whole != "0") return exponent + static_cast<long long>(whole.size()) > 0;
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : mantissa.substr(dot + 1);
    // Zeros after the point lower the exponent: 0.001e400 has two of them, and 400 - 2 is still
    // above zero.
    const size_t firstDigit = fraction.find_first_not_of('0');
    return firstDigit != std::string_view::npos && exponent - static_cast<long long>(firstDigit) > 0;
  }

  // Gives -1 on a bad digit or too few bytes and moves the cursor only on success; "00e9" gives
  // 233.
  int Hex4() {
    if (p_ + 4 > s_.size()) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[p_ + i];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    p_ += 4;
    return v;
  }

  // One UTF-8 sequence of 2 to 4 bytes starting at p_, as RFC 3629 allows it (no overlong forms, no
  // surrogates, nothing past U+10FFFF).
  bool Utf8Sequence() {
    // Reads as 0 past the end, which no continuation range accepts, so a sequence cut short fails
    // without reading outside the text.
    const auto byte = [this](size_t i) { return static_cast<unsigned char>(p_ + i < s_.size() ? s_[p_ + i] : 0); };
    const unsigned char b0 = byte(0);
    const auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
      return byte(i) >= lo && byte(i) <= hi;
    };
    size_t n = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) n = cont(1) ? 2 : 0;
    else if (b0 == 0xE0) n = cont(1, 0xA0) && cont(2) ? 3 : 0;
    else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) n = cont(1) && cont(2) ? 3 : 0;
    else if (b0 == 0xED) n = cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    else if (b0 == 0xF0) n = cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    else if (b0 >= 0xF1 && b0 <= 0xF3) n = cont(1) && cont(2) && cont(3) ? 4 : 0;
    else if (b0 == 0xF4) n = cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    // Zero stands for a wrong lead byte as well as a wrong continuation. The bytes E2 82 AC give 3
    // and move the cursor past all three.
    if (n == 0) return Fail("invalid UTF-8"), false;
    p_ += n;
    return true;
  }

  // A string; its decoded text goes to `out` when asked (keys of the top level only).
  bool String(std::string* out) {
    if (!Peek('"')) return Fail("string expected"), false;
    const size_t start = p_++;
    bool escaped = false;
    while (true) {
      if (p_ >= s_.size()) return Fail("unterminated string"), false;
      // Unsigned, because where char is signed a byte from 0x80 up would be negative and fail as a
      // control character.
      const unsigned char c = static_cast<unsigned char>(s_[p_]);
      if (c == '"') break;
      if (c < 0x20) return Fail("control character in a string"), false;
      if (c == '\\') {
        escaped = true;
        ++p_;
        if (p_ >= s_.size()) return Fail("unterminated string"), false;
        // Takes the escaped character along with its backslash, so an escaped quote never reaches
        // the test for the closing one.
        const char e = s_[p_++];
        if (e == 'u') {
          const int unit = Hex4();
          if (unit < 0) return Fail("invalid \\u escape"), false;
          if (unit >= 0xDC00 && unit <= 0xDFFF) return Fail("lone low surrogate"), false;
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (s_.substr(p_, 2) != "\\u") return Fail("high surrogate without its pair"), false;
            p_ += 2;
            const int low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) return Fail("high surrogate without its pair"), false;
          }
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return Fail("invalid escape"), false;
        }
        continue;
      }
      if (c < 0x80) {
        ++p_;
        continue;
      }
      if (!Utf8Sequence()) return false;
    }
    ++p_;
    if (!out) return true;
    if (!escaped) {
      // The cursor is past the closing quote, so both quotes come off: for "ab" starting at 10 it
      // is at 14, and 14 - 10 - 2 leaves 2 bytes.
      out->assign(s_.substr(start + 1, p_ - start - 2));
      return true;
    }
    // The loop only checks escapes; decoding is left to Parse, which takes the key with its quotes
    // as a whole JSON value.
    std::optional<engine::Json> decoded = Parse(s_.substr(start, p_ - start));
    if (!decoded || !decoded->is_string()) return Fail("invalid key"), false;
    *out = decoded->get<std::string>();
    return true;
  }

  std::string_view s_;
  // Never exceeds the size of the text; substr would throw if it did.
  size_t p_ = 0;
  std::string error_;
};

}  // namespace

std::optional<std::vector<MemberSpan>> IndexObject(std::string_view text, std::string* error) {
  Scanner scanner(text);
  std::optional<std::vector<MemberSpan>> members = scanner.Index();
  // On success the caller's `error` is left untouched.
  if (!members && error) *error = scanner.Error();
  return members;
}

}  // namespace JsonText
