/*
 * XORs text unit by unit, with the UTF-8 form going through the UTF-16 one.
 */
#include "foundation/persist/xor_encryption.h"

#include "engine/core/utf.h"

namespace VXOREncryption {

std::u16string EncryptorDecryptor::EncryptDecrypt(std::u16string_view text, int key) {
  std::u16string out(text);
  // With key 5, 'A' (0x41) becomes 0x44, 'D'; a second pass restores it.
  for (char16_t& unit : out) unit = static_cast<char16_t>((unit ^ key) & 0xFFFF);
  return out;
}

std::string EncryptorDecryptor::EncryptDecryptUtf8(std::string_view utf8, int key) {
  return engine::utf::ToUtf8(EncryptDecrypt(engine::utf::ToUtf16(utf8), key));
}

}  // namespace VXOREncryption
