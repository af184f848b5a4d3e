// Outside text quoted into a log line: escaped so it cannot start a line or move the terminal, cut at
// its cap, a URL's password masked; and a JSON fault's place given without quoting the text.
#include "engine/core/log_text.h"

#include <gtest/gtest.h>

#include "engine/core/json_parse.h"

namespace {

TEST(LogTextTest, OutsideTextIsEscapedCutAndMasked) {
  const std::pair<std::string, std::string> quoted[] = {
      {"plain text", "plain text"},
      {"ok\n[E] forged", "ok\\n[E] forged"},
      {"a\r\tb\\c", "a\\r\\tb\\\\c"},
      {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
      {"h\xc3\xa9llo", "h\xc3\xa9llo"},  // UTF-8 stays readable
      {std::string(300, 'x'), std::string(256, 'x') + "...(+44 bytes)"},
  };
  for (const auto& [text, want] : quoted) EXPECT_EQ(engine::LogQuote(text), want);

  const std::pair<std::string, std::string> urls[] = {
      {"https://me:secret@host.example/a?b=c", "https://me:***@host.example/a?b=c"},
      {"https://me@host.example/a", "https://me@host.example/a"},
      {"https://host.example/a@b:c", "https://host.example/a@b:c"},  // an @ past the host is no user part
      {"https://host.example:8443/x", "https://host.example:8443/x"},
      {"not a url", "not a url"},
  };
  for (const auto& [url, want] : urls) EXPECT_EQ(engine::MaskUrlPassword(url), want);
}

TEST(LogTextTest, AJsonFaultIsPlacedByLineAndColumn) {
  const std::string text = "{\n  \"key\": \"s3cret\",\n  \"b\": tru\n}";
  std::string error;
  size_t at = std::string::npos;
  EXPECT_FALSE(engine::ParseJson(text, &error, &at));
  EXPECT_EQ(engine::LineAndColumn(text, at), "line 3, column 11");
  EXPECT_EQ(engine::LineAndColumn("ab", 0), "line 1, column 1");
}

}  // namespace
