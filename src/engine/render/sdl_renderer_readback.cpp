// Reading back what an SDL renderer has drawn (the window before it presents, the offscreen surface).
#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

std::vector<uint32_t> SdlRenderer::ReadPixels(int x, int y, int width, int height) {
  if (!renderer_) return {};
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(Width(), x + width), y1 = std::min(Height(), y + height);
  if (x1 <= x0 || y1 <= y0) return {};
  // SDL reads output pixels: a letterboxed target's own pixels start at the box's corner.
  const int ox = letterbox_ ? letterbox_->x : 0, oy = letterbox_ ? letterbox_->y : 0;
  SDL_Rect r{ox + x0, oy + y0, x1 - x0, y1 - y0};
  std::vector<uint32_t> pixels(static_cast<size_t>(r.w) * r.h);
  // SDL flushes its queued drawing before it reads.
  if (SDL_RenderReadPixels(static_cast<SDL_Renderer*>(renderer_), &r, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                           r.w * 4) != 0) {
    Log::Error(std::string("[Renderer] cannot read pixels: ") + SDL_GetError());
    return {};
  }
  ++stats_.readBacks;
  return pixels;
}

}  // namespace engine
