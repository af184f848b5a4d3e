/*
 * Converts parameter values to text for the log and the text-based providers. TrackingText picks
 * the conversion by the type held and leaves date-times to TrackingDateText, which the JSON path
 * also calls directly.
 */
#include "platform/tracking/tracking_text.h"

#include <charconv>
#include <cstdio>

namespace {

template <class Number>
std::string Shortest(Number number) {
  char buffer[64];
  // Without a format argument to_chars picks the shorter of fixed and scientific notation, so 0.1f
  // gives "0.1" but 100000.0 gives "1e+05".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string TrackingDateText(const DateTime& time) {
  char buffer[40];
  // Zero padding keeps the width fixed for four-digit years, as in "2024-03-05T07:08:09.000Z"; the
  // milliseconds and the Z are literal text.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", time.Year(), time.Month(), time.Day(),
                time.Hour(), time.Minute(), time.Second());
  return buffer;
}

std::string TrackingText(const TrackingValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int32_t number) const { return std::to_string(number); }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    std::string operator()(float number) const { return Shortest(number); }
    std::string operator()(double number) const { return Shortest(number); }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(const DateTime& time) const { return TrackingDateText(time); }
  };
  return std::visit(Visitor{}, value);
}
