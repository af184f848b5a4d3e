// Message digests over whole byte strings (libcrypto underneath, not exposed here).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::digest {

std::array<uint8_t, 32> Sha256(std::string_view bytes);
// The 32 lower-case hexadecimal digits of the MD5 digest.
std::string Md5Hex(std::string_view bytes);
std::string ToHex(const uint8_t* bytes, size_t count);

}  // namespace engine::digest
