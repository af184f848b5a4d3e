// The save-file scrambler: every UTF-16 unit XOR-ed with a key below 256. Only the low 8 bits change,
// so a surrogate stays a surrogate of the same half and the text always encodes again. A unit equal to
// the key becomes U+0000: scrambled text must never pass through anything that stops at a zero.
#pragma once

#include <string>
#include <string_view>

namespace VXOREncryption {

class EncryptorDecryptor {
 public:
  // Its own inverse.
  static std::u16string EncryptDecrypt(std::u16string_view text, int key);
  // UTF-8 in, UTF-8 out, through the UTF-16 units.
  static std::string EncryptDecryptUtf8(std::string_view utf8, int key);
};

}  // namespace VXOREncryption
