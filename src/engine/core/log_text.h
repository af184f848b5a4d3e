// Text from outside (a server's reply, a URL, a file's line) quoted into a log line: it cannot start a
// line of its own, move the terminal's cursor or fill the log. Secrets are the caller's to redact first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// At most `maxBytes` of `text`, control characters and line breaks escaped ("\n", "\x1b"), and a
// "...(+N bytes)" tail when it was cut.
std::string LogQuote(std::string_view text, size_t maxBytes = 256);

// The URL with the password of its user part replaced by "***" ("https://me:***@host/...").
std::string MaskUrlPassword(std::string_view url);

// A URL as a log line quotes it: password masked, then quoted. Secrets in its query are the online
// layer's to redact (RedactForLog).
inline std::string UrlForLog(std::string_view url) { return LogQuote(MaskUrlPassword(url)); }

}  // namespace engine
