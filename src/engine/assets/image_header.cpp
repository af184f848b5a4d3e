#include "engine/assets/image_header.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

uint32_t BigEndian32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

uint32_t BigEndian16(std::span<const uint8_t> b, size_t at) { return static_cast<uint32_t>(b[at]) << 8 | b[at + 1]; }

// Signature, then the IHDR chunk first: length 13, "IHDR", width, height. Every chunk up to IEND must lie
// within the bytes: the decoder would otherwise spend minutes skipping a chunk that claims gigabytes.
std::optional<ImageSize> PngSize(std::span<const uint8_t> b) {
  static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 24 || std::memcmp(b.data(), kSignature.data(), kSignature.size()) != 0) return std::nullopt;
  if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  for (size_t at = kSignature.size(); at + 12 <= b.size();) {
    const size_t length = BigEndian32(b, at);
    if (length > b.size() - at - 12) return std::nullopt;
    if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) return ImageSize{BigEndian32(b, 16), BigEndian32(b, 20), "PNG"};
    at += 12 + length;
  }
  return std::nullopt;
}

// Walks the marker segments up to the first start-of-frame, which holds the height and the width.
std::optional<ImageSize> JpegSize(std::span<const uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xff) return std::nullopt;
    const uint8_t marker = b[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      at += 2;
      continue;
    }
    const size_t length = BigEndian16(b, at + 2);
    if (length < 2) return std::nullopt;
    const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      if (length < 7 || at + 9 > b.size()) return std::nullopt;
      return ImageSize{BigEndian16(b, at + 7), BigEndian16(b, at + 5), "JPG"};
    }
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // end of image, or scan data before a frame
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> bytes) {
  if (auto png = PngSize(bytes)) return png;
  return JpegSize(bytes);
}

}  // namespace engine
