// Render textures: pictures that cameras draw into and image steps read and write, kept in main memory
// (one texture each, so sprites and images show them like any other texture). Temporaries come from a
// per-engine pool keyed by size; a released one is handed out again before a new one is made.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/engine.h"

namespace engine {

class RenderTexture {
 public:
  // At least 1 x 1.
  RenderTexture(int width, int height, int depthBits = 0);

  int Width() const { return texture_->Width(); }
  int Height() const { return texture_->Height(); }
  int DepthBits() const { return depthBits_; }
  // The pixels as a texture; its version changes with every write, so renderers upload it again.
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void Write(std::vector<uint32_t> pixels) { texture_->SetPixels(std::move(pixels)); }
  void Clear(uint32_t rgba);

  // Temporaries of the current engine
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

 private:
  std::shared_ptr<Texture> texture_;
  int depthBits_;
};

class RenderTexturePool final : public EngineService {
 public:
  explicit RenderTexturePool(Engine&) {}
  std::shared_ptr<RenderTexture> Get(int width, int height);
  void Release(const std::shared_ptr<RenderTexture>& texture);
  int FreeCount() const { return static_cast<int>(free_.size()); }
  int MadeCount() const { return made_; }

 private:
  std::vector<std::shared_ptr<RenderTexture>> free_;
  int made_ = 0;
};

}  // namespace engine
