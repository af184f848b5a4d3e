/*
 * Creates in-memory pictures and recycles temporary ones. The static calls forward to the current
 * engine's pool, where Get prefers a free picture of the exact size and Release puts one back for
 * reuse.
 */
#include "engine/offscreen/render_texture.h"

#include <algorithm>

namespace engine {

// The clamp is repeated for the pixel count so that it matches the clamped size; widening before
// the multiplication avoids int overflow.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : texture_(std::make_shared<Texture>(std::max(1, width), std::max(1, height),
                                         std::vector<uint32_t>(static_cast<size_t>(std::max(1, width)) *
                                                               static_cast<size_t>(std::max(1, height))))),
      depthBits_(depthBits) {
  texture_->name = "RenderTexture";
}

void RenderTexture::Clear(uint32_t rgba) {
  Write(std::vector<uint32_t>(static_cast<size_t>(Width()) * Height(), rgba));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height) {
  return Engine::Current().GetService<RenderTexturePool>().Get(width, height);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  Engine::Current().GetService<RenderTexturePool>().Release(texture);
}

// Clamps as the constructor does, or a request for 0 x 5 would never match the 1 x 5 picture made
// for it. A reused picture keeps its old pixels.
std::shared_ptr<RenderTexture> RenderTexturePool::Get(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  auto it = std::find_if(free_.begin(), free_.end(),
                         [&](const auto& t) { return t->Width() == width && t->Height() == height; });
  if (it != free_.end()) {
    std::shared_ptr<RenderTexture> t = *it;
    free_.erase(it);
    return t;
  }
  ++made_;
  return std::make_shared<RenderTexture>(width, height);
}

void RenderTexturePool::Release(const std::shared_ptr<RenderTexture>& texture) {
  // A second release is ignored; listing a picture twice would hand it to two callers.
  if (!texture || std::find(free_.begin(), free_.end(), texture) != free_.end()) return;
  constexpr size_t kKeep = 16;  // a screen-sized blur needs a handful; more would only hold memory
  // At 16 free pictures the one released longest ago makes room.
  if (free_.size() >= kKeep) free_.erase(free_.begin());
  free_.push_back(texture);
}

}  // namespace engine
