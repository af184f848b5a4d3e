#include "engine/io/digest.h"

#include <openssl/evp.h>

namespace engine::digest {

namespace {

template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, std::string_view bytes) {
  std::array<uint8_t, N> out{};
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, md, nullptr);
  return out;
}

}  // namespace

std::array<uint8_t, 32> Sha256(std::string_view bytes) { return Digest<32>(EVP_sha256(), bytes); }

std::string Md5Hex(std::string_view bytes) {
  const auto md5 = Digest<16>(EVP_md5(), bytes);
  return ToHex(md5.data(), md5.size());
}

std::string ToHex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace engine::digest
