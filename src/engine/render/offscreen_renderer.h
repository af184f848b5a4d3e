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
#include <vector>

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
  std::vector<uint32_t> ReadPixels(int x, int y, int width, int height) override;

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
  // A frame's drawing waits until its pixels are needed (a read-back, the frame's end): an opaque quad
  // over the whole target then drops everything queued before it, which it would have covered (the
  // map under the title, the title's backdrop under a level's).
  struct Queued {
    enum class Kind { Quad, Fill, Triangles } kind;
    const Texture* texture;
    int x, y, width, height;
    int texels[4];
    uint32_t tint;  // 0xAABBGGRR, a quad's tint or a fill's colour
    std::optional<Rect> clip;
    std::vector<Vertex> vertices;  // SDL's triangles
    std::vector<int> indices;
  };
  void Flush();
  bool Covers(const Queued& q) const;
  // The surface as the baked blits see it, clipped as `clip`; SDL's queued drawing is flushed into it first.
  PixelTarget Pixels(const std::optional<Rect>& clip);

  Target target_;
  BakedImages baked_;
  std::shared_ptr<void> composite_;  // the surface as a compositing target
  std::optional<Rect> clip_;
  std::vector<Queued> queued_;
  bool sdlPending_ = false;  // SDL has queued drawing not yet in the surface
};

}  // namespace engine
