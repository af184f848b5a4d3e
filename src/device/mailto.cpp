/*
 * Builds a mailto URL from an address, a subject and a body. MailtoUrl adds the address as it
 * stands only if IsPlainMailAddress accepts it, while both texts go through AppendEncoded, so
 * their "&" or "?" cannot be taken for URL syntax.
 */
#include "device/mailto.h"

#include <algorithm>

namespace device {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      // "\r\n", "\n" and a lone "\r" are each one line break.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "%0D%0A";
    } else if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: "&" is 0x26 and becomes "%26". A UTF-8 letter of
      // two bytes becomes two such groups.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

}  // namespace

bool IsPlainMailAddress(std::string_view address) {
  // The count comes first because front and back need a non-empty view: empty text has no "@" and
  // returns here.
  if (std::count(address.begin(), address.end(), '@') != 1 || address.front() == '@' || address.back() == '@')
    return false;
  return std::none_of(address.begin(), address.end(), [](char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f || c == '?' || c == '&' || c == '#' || c == '%' || c == '<' || c == '>' ||
           c == '"' || c == '\\';
  });
}

std::string MailtoUrl(std::string_view address, std::string_view subject, std::string_view body) {
  std::string url = "mailto:";
  if (!address.empty() && IsPlainMailAddress(address)) url += address;
  url += "?subject=";
  AppendEncoded(url, subject);
  url += "&body=";
  AppendEncoded(url, body);
  return url;
}

}  // namespace device
