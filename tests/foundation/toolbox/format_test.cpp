/*
 * Pins down how numbered placeholders become text, both through Format and through FormatArgs,
 * which takes wrapped arguments and can report a fault. Well-formed placeholders are filled by
 * argument type and specifier. Faulty ones stay in the output as written, and the optional error
 * string describes the first of them.
 */
#include "foundation/toolbox/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Named {
  std::string ToString() const { return "named"; }
};

TEST(FormatTest, FillsPlaceholdersWithSpecifiers) {
  struct Case {
    std::string got, want;
  };
  // Halves round away from zero: 12.5 gives 13 and -2.5 gives -3. 1.005f is stored slightly below
  // 1.005, so two decimals give 1.00. D pads the digits and not the sign, hence -005, and never
  // cuts a longer number.
  const Case cases[] = {
      {Format("Load {0}, {1} error", "bundle", 3), "Load bundle, 3 error"},
      {Format("{1}{0}{1}", 'a', std::string("b")), "bab"},
      {Format("{0:D2}:{1:D2}:{2:D2}", 25, 1, 1), "25:01:01"},
      {Format("{0:D2}", 123), "123"},
      {Format("{0:D3}", -5), "-005"},
      {Format("{0:d}", 42), "42"},
      {Format("{0:F0}", 12.5f), "13"},
      {Format("{0:F0}", -2.5), "-3"},
      {Format("{0:F2}", 0.125), "0.13"},
      {Format("{0:F2}", 1.005f), "1.00"},
      {Format("{0:F2}", 9.999), "10.00"},
      {Format("{0:F}", 2.0), "2.00"},
      {Format("{0:F2}", 7), "7.00"},
      {Format("{0:F0}", int64_t{1234567890123}), "1234567890123"},
      {Format("{0:X2}", uint8_t{10}), "0A"},
      {Format("{0:x}", -1), "ffffffff"},
      {Format("{0}", 0.1f), "0.1"},
      {Format("{0}", 1.5), "1.5"},
      {Format("{0}", 1e20), "1E+20"},
      {Format("{0}", 0.00001), "1E-05"},
      {Format("{0}", int64_t{-9223372036854775807LL - 1}), "-9223372036854775808"},
      {Format("{0} {1}", true, Named{}), "True named"},
      {Format("{0:D2}", "text"), "text"},
      {Format("{{id : {0}}}", 1000), "{id : 1000}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, KeepsBadPlaceholdersAsWritten) {
  EXPECT_EQ(Format("{1} and {0}", "x"), "{1} and x");
  EXPECT_EQ(Format("open {0", 1), "open {0");
  EXPECT_EQ(Format("{x} {}", 1), "{x} {}");
  EXPECT_EQ(Format("lone } brace"), "lone } brace");
  // An unknown specifier falls back to the plain value instead of keeping the placeholder.
  EXPECT_EQ(Format("{0:Q5}", 12), "12");
}

TEST(FormatTest, ReportsTheFirstBadPlaceholderWhenAsked) {
  const FormatArg one[] = {FormatArg(7)};
  // The third pattern has two faults of different kinds, which shows that the later one does not
  // overwrite the first.
  const std::pair<const char*, const char*> cases[] = {
      {"{0} fine {{0}}", ""},
      {"{0} and {1}", "Index (zero based)"},
      {"{x} then {5}", "not in a correct format"},
      {"open {0", "not in a correct format"},
  };
  for (const auto& [pattern, fault] : cases) {
    // Starts non-empty to prove that a good pattern clears it.
    std::string error = "stale";
    FormatArgs(pattern, one, &error);
    // Searching for an empty text would succeed in any string, so this case needs equality.
    if (*fault == '\0') {
      EXPECT_EQ(error, "") << pattern;
    } else {
      EXPECT_NE(error.find(fault), std::string::npos) << pattern << ": " << error;
    }
  }
}

}  // namespace
