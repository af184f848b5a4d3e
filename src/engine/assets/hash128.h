// Hash128: the 128-bit version of a downloadable bundle, written as 32 hexadecimal digits. For a
// content bundle it is the first 128 bits of the file's SHA-256 digest; the remote table set uses a
// version number repeated in all four 32-bit words. All zero is the invalid hash.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
  std::array<uint8_t, 16> bytes{};

  static Hash128 FromWords(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
  // Exactly 32 hexadecimal digits (either case); anything else gives nothing.
  static std::optional<Hash128> Parse(std::string_view hex);
  // The first 128 bits of the SHA-256 digest of `bytes`.
  static Hash128 OfContent(std::string_view bytes);
  // The same digest of the first 128 bits of a SHA-256 (of a file read in pieces).
  static Hash128 FromDigest(const std::array<uint8_t, 32>& sha256);

  bool IsValid() const;
  std::string ToString() const;  // 32 lower-case hexadecimal digits
  bool operator==(const Hash128&) const = default;
};

}  // namespace engine
