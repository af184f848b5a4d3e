#include "engine/assets/texture.h"
#include "fuzz/targets/feeds.h"

namespace fuzz {

// Encoded image bytes, as a download or a bundle hands them over.
void FeedImage(std::span<const uint8_t> input) { engine::Texture::Decode(input, "fuzz"); }

}  // namespace fuzz
