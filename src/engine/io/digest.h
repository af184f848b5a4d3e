// Message digests over byte strings and files (libcrypto underneath, not exposed here).
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::digest {

std::array<uint8_t, 32> Sha256(std::string_view bytes);
// The 32 lower-case hexadecimal digits of the MD5 digest.
// The file read in small pieces, so its size costs no memory; nothing when it cannot be read whole
// or when `cancel` turns true on the way.
std::optional<std::array<uint8_t, 32>> Sha256OfFile(const std::filesystem::path& file,
                                                    const std::atomic<bool>* cancel = nullptr);
std::string Md5Hex(std::string_view bytes);
std::string ToHex(const uint8_t* bytes, size_t count);

}  // namespace engine::digest
