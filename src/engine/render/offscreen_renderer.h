// OffscreenRenderer: a Renderer that draws into memory with SDL's software rasteriser, for headless
// screenshots and benchmarks. It needs no display and no video driver.
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/render/sdl_renderer.h"

namespace engine {

class OffscreenRenderer final : public SdlRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer() override;

  bool IsValid() const { return target_.renderer != nullptr; }
  void EndFrame() override;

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
  void ReleaseTarget();

  Target target_;
};

}  // namespace engine
