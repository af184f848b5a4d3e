// Numbered-placeholder text formatting for the game's texts and log lines: "{0}", "{1:D2}", "{0:F2}",
// with "{{" and "}}" for literal braces. Numbers are written the same way in every language the game
// ships (a point before decimals, no digit grouping), so there is no culture parameter.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Anything with a text form of its own can be formatted.
template <class T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

// One argument of Format: an integer, a float, a bool, a text, or a value with ToString().
// Holds a view of text arguments, so it lives only as long as the call it was made for.
class FormatArg {
 public:
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T value) : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), bytes_(sizeof(T)) {
    if constexpr (std::is_signed_v<T>) {
      signed_ = value;
    } else {
      unsigned_ = value;
    }
  }
  FormatArg(float value) : kind_(Kind::Single), double_(value) {}
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}
  FormatArg(bool value) : kind_(Kind::Text), text_(value ? "True" : "False") {}
  FormatArg(char value) : kind_(Kind::Text), owned_(1, value) { text_ = owned_; }
  FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
  FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
  FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
  template <HasToString T>
  FormatArg(const T& value) : kind_(Kind::Text), owned_(value.ToString()) {
    text_ = owned_;
  }
  FormatArg(const FormatArg&) = delete;
  FormatArg& operator=(const FormatArg&) = delete;

  // The argument written with a format specifier: D<n>/d<n> (integers, at least n digits), F<n>/f<n>
  // (n decimals, halves rounded away from zero), X<n>/x<n> (integers in hexadecimal). A specifier that
  // does not apply to the argument, or an empty one, gives the default text.
  std::string Write(std::string_view specifier = {}) const;

 private:
  enum class Kind { Signed, Unsigned, Single, Double, Text };
  std::string WriteDefault() const;

  Kind kind_;
  int bytes_ = 0;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double double_ = 0;
  std::string_view text_;
  std::string owned_;
};

// Fills the numbered placeholders of pattern. A placeholder whose number has no argument, or that is
// not closed, stays in the text as written, so a bad translation shows instead of breaking the caller;
// `error`, when given, receives what was wrong with the first such placeholder (empty when none was).
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args, std::string* error = nullptr);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(pattern, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(pattern, list);
  }
}

// A number as fixed-point text with the given number of decimals, halves rounded away from zero.
std::string FormatFixed(double value, int decimals);
