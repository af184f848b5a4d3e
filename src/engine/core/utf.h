// UTF-8 <-> UTF-16 conversion. Game rules that count or hash "characters" work on UTF-16 units
// (the save-file scrambler, text hashes), so the conversion must be exact both ways.
// Text may contain U+0000; nothing here treats it as an end.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf {

// Invalid UTF-8 bytes become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
// Number of UTF-16 units the UTF-8 text holds.
size_t Utf16Length(std::string_view utf8);

}  // namespace engine::utf
