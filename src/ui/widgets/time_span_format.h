// Time spans as text with the custom format letters the countdown buttons use: "hh\:mm\:ss" and
// "mm\:ss". d, h, m, s (one or two letters, two pad to two digits), f (fractions, up to seven),
// a backslash escapes the next character and quoted text is copied as it stands.
#pragma once

#include <string>
#include <string_view>

#include "foundation/toolbox/date_time.h"

namespace widgets {

// Components of the span's absolute value (a negative span shows without a sign, as its components).
std::string FormatTimeSpan(TimeSpan span, std::string_view format);
// Whole seconds given as a float, rounded to the millisecond as the span conversion does.
TimeSpan TimeSpanFromSeconds(double seconds);

}  // namespace widgets
