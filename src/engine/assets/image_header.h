// The pixel size an encoded PNG or JPEG image claims, read from its header before anything is decoded,
// so that an image of absurd size is refused before its pixels are allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Far above any sprite, picture or video frame of the game (8192 x 8192).
inline constexpr int64_t kMaxImagePixels = int64_t{8192} * 8192;

struct ImageSize {
  int64_t width = 0;
  int64_t height = 0;
  const char* kind = "";  // "PNG" or "JPG": the decoder to use
};

// Nothing when the bytes are not a PNG or JPEG image with a readable header (for PNG: with all of its
// chunks up to the end marker inside the bytes).
std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> bytes);

inline bool IsAcceptedImageSize(const ImageSize& size) {
  return size.width > 0 && size.height > 0 && size.width <= kMaxImagePixels && size.height <= kMaxImagePixels &&
         size.width * size.height <= kMaxImagePixels;
}

}  // namespace engine
