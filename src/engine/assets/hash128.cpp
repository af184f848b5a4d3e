/*
 * Builds 16-byte hashes from four words, hexadecimal text or a SHA-256 digest, and prints them
 * back as hexadecimal. The bytes are held in printed order, so Parse and ToString undo each other
 * apart from letter case.
 */
#include "engine/assets/hash128.h"

#include <algorithm>

#include "engine/io/digest.h"

namespace engine {

Hash128 Hash128::FromWords(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
  Hash128 h;
  const uint32_t words[4] = {w0, w1, w2, w3};
  // Highest byte first, whatever the machine's own byte order: the word 0x01020304 becomes the
  // bytes 01 02 03 04.
  for (int w = 0; w < 4; ++w)
    for (int b = 0; b < 4; ++b)
      h.bytes[static_cast<size_t>(w * 4 + b)] = static_cast<uint8_t>(words[w] >> (24 - 8 * b));
  return h;
}

std::optional<Hash128> Hash128::Parse(std::string_view hex) {
  if (hex.size() != 32) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Hash128 h;
  for (size_t i = 0; i < 16; ++i) {
    const int hi = nibble(hex[2 * i]);
    const int lo = nibble(hex[2 * i + 1]);
    // A bad digit is -1 and has to be caught before the shift.
    if (hi < 0 || lo < 0) return std::nullopt;
    h.bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return h;
}

Hash128 Hash128::OfContent(std::string_view bytes) { return FromDigest(digest::Sha256(bytes)); }

Hash128 Hash128::FromDigest(const std::array<uint8_t, 32>& sha256) {
  Hash128 h;
  std::copy_n(sha256.begin(), 16, h.bytes.begin());
  return h;
}

bool Hash128::IsValid() const {
  for (uint8_t b : bytes)
    if (b != 0) return true;
  return false;
}

std::string Hash128::ToString() const { return digest::ToHex(bytes.data(), bytes.size()); }

}  // namespace engine
