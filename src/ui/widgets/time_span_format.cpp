/*
 * Converts seconds to a tick count of 100 ns units and prints such a span by walking a format
 * string one run of equal letters at a time. The sign is dropped before the span is split into its
 * parts.
 */
#include "ui/widgets/time_span_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace widgets {
namespace {

std::string Padded(int64_t value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
  return buffer;
}

}  // namespace

TimeSpan TimeSpanFromSeconds(double seconds) {
  // NaN and infinity become a zero span, since casting them to an integer is undefined.
  if (!std::isfinite(seconds)) return TimeSpan::zero();
  double ms = std::round(seconds * 1000.0);
  if (std::fabs(ms) > 9.2e14) ms = ms < 0 ? -9.2e14 : 9.2e14;  // keeps the ticks inside 64 bits
  return TimeSpan(static_cast<int64_t>(ms) * 10'000);
}

std::string FormatTimeSpan(TimeSpan span, std::string_view format) {
  int64_t ticks = span.count();
  if (ticks < 0) ticks = -ticks;
  const int64_t kSecond = 10'000'000;
  int64_t days = ticks / (86400 * kSecond);
  // Hours wrap at 24: a span of 90000 seconds prints 01 for "hh", and the full day shows only
  // through "d".
  int64_t hours = ticks / (3600 * kSecond) % 24;
  int64_t minutes = ticks / (60 * kSecond) % 60;
  int64_t seconds = ticks / kSecond % 60;
  int64_t fraction = ticks % kSecond;
  std::string out;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    if (c == '\\') {
      // A backslash at the very end of the format prints nothing.
      if (i + 1 < format.size()) out += format[i + 1];
      i += 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      size_t end = format.find(c, i + 1);
      // A quote that is never closed takes the rest of the format as plain text.
      if (end == std::string_view::npos) end = format.size();
      out.append(format.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'd': out += Padded(days, static_cast<int>(run)); break;
      case 'h': out += Padded(hours, run >= 2 ? 2 : 1); break;
      case 'm': out += Padded(minutes, run >= 2 ? 2 : 1); break;
      case 's': out += Padded(seconds, run >= 2 ? 2 : 1); break;
      case 'f': {
        int digits = static_cast<int>(std::min<size_t>(run, 7));
        int64_t scaled = fraction;
        // Cuts digits off without rounding: a fraction of 1234567 with "ff" is divided by ten five
        // times and prints 12.
        for (int k = digits; k < 7; ++k) scaled /= 10;
        out += Padded(scaled, digits);
        break;
      }
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

}  // namespace widgets
