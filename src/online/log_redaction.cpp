#include "online/log_redaction.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log_text.h"

namespace KivSDK {

bool IsSecretName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("token") != std::string::npos || lower == "device_id" || lower == "api_key" || lower == "wx_code" ||
         lower == "authorization";
}

namespace {

// Index just past the string that starts at the quote `open`, honouring backslash escapes.
size_t EndOfString(std::string_view text, size_t open) {
  size_t i = open + 1;
  while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
  return std::min(i + 1, text.size());
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }

}  // namespace

std::string LogSafe(std::string_view text) { return engine::LogQuote(RedactForLog(text)); }

std::string RedactForLog(std::string_view input) {
  const std::string masked = engine::MaskUrlPassword(input);
  const std::string_view text = masked;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      // A JSON member name followed by a string value.
      const size_t end = EndOfString(text, i);
      std::string_view name = text.substr(i + 1, end >= i + 2 ? end - i - 2 : 0);
      out.append(text.substr(i, end - i));
      i = end;
      size_t j = i;
      while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      if (j < text.size() && text[j] == ':' && IsSecretName(name)) {
        size_t k = j + 1;
        while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k]))) ++k;
        if (k < text.size() && text[k] == '"') {
          out.append(text.substr(i, k - i));
          out += "\"***\"";
          i = EndOfString(text, k);
        }
      }
      continue;
    }
    if ((c == '?' || c == '&') && i + 1 < text.size()) {
      // A query parameter "name=value".
      size_t j = i + 1;
      while (j < text.size() && IsNameChar(text[j])) ++j;
      if (j < text.size() && text[j] == '=' && IsSecretName(text.substr(i + 1, j - i - 1))) {
        out.append(text.substr(i, j - i + 1));
        out += "***";
        i = j + 1;
        while (i < text.size() && text[i] != '&' && text[i] != '#' && text[i] != '"' &&
               !std::isspace(static_cast<unsigned char>(text[i])))
          ++i;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace KivSDK
