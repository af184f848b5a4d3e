// OffscreenRenderer: a Renderer that draws into memory, for headless screenshots and benchmarks. It
// needs no display and no video driver. Meshes of axis-aligned quads (sprites, sliced panels, text runs
// and their shadow copies) are drawn from images baked at their drawn size and tint, which measured
// several times faster than SDL's software scaler and colour modulation; anything else (rotated or
// shaded triangles) goes to SDL's software rasteriser. Translucent bakes are blended by pixman, which
// measured a third faster than a per-pixel loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/render/baked_images.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

class OffscreenRenderer final : public SdlRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer() override;

  bool IsValid() const { return target_.renderer != nullptr; }
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void SetClip(std::optional<Rect> pixels) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;

  const BakedImages& Baked() const { return baked_; }

  // The last finished frame
  uint32_t PixelAt(int x, int y) const;  // 0xAABBGGRR
  bool WritePng(const std::filesystem::path& file) const;

 private:
  struct Target {
    void* surface = nullptr;   // SDL_Surface*
    void* renderer = nullptr;  // SDL_Renderer*
  };
  static Target MakeTarget(int width, int height);
  explicit OffscreenRenderer(Target target);
  // The surface as the baked blits see it; SDL's queued drawing is flushed into it first.
  PixelTarget Pixels();

  Target target_;
  BakedImages baked_;
  std::shared_ptr<void> composite_;  // the surface as a compositing target
  std::optional<Rect> clip_;
  bool sdlPending_ = false;  // SDL has queued drawing not yet in the surface
};

}  // namespace engine
