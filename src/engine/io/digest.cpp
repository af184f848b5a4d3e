/*
 * Computes digests through OpenSSL's EVP interface, in one call for bytes in memory and piece by
 * piece for files.
 */
#include "engine/io/digest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace engine::digest {

namespace {

// N must be the digest length of `md`, because EVP_Digest writes that many bytes into the array
// whatever its size.
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, std::string_view bytes) {
  std::array<uint8_t, N> out{};
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, md, nullptr);
  return out;
}

}  // namespace

std::array<uint8_t, 32> Sha256(std::string_view bytes) { return Digest<32>(EVP_sha256(), bytes); }

std::optional<std::array<uint8_t, 32>> Sha256OfFile(const std::filesystem::path& file,
                                                    const std::atomic<bool>* cancel) {
  // The smart pointers close the file and free the context on every early return.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  char buffer[64 * 1024];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    // Checked once per piece read, so a cancel takes effect within 64 KiB of further reading.
    if (cancel && cancel->load()) return std::nullopt;
    EVP_DigestUpdate(ctx.get(), buffer, got);
  }
  // fread returns 0 at the end and on an error alike; without this check a partly read file would
  // get a digest.
  if (std::ferror(in.get())) return std::nullopt;
  std::array<uint8_t, 32> out{};
  unsigned int size = 0;
  EVP_DigestFinal_ex(ctx.get(), out.data(), &size);
  return out;
}

std::string Md5Hex(std::string_view bytes) {
  const auto md5 = Digest<16>(EVP_md5(), bytes);
  return ToHex(md5.data(), md5.size());
}

std::string ToHex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // High half first: 0x4f becomes "4f".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace engine::digest
