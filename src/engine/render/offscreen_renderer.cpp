#include "engine/render/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {

OffscreenRenderer::Target OffscreenRenderer::MakeTarget(int width, int height) {
  Target t;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                        SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Error(std::string("[Renderer] cannot create an offscreen surface: ") + SDL_GetError());
    return t;
  }
  t.surface = surface;
  t.renderer = SDL_CreateSoftwareRenderer(surface);
  if (!t.renderer) Log::Error(std::string("[Renderer] cannot create the software renderer: ") + SDL_GetError());
  return t;
}

OffscreenRenderer::OffscreenRenderer(int width, int height) : OffscreenRenderer(MakeTarget(width, height)) {}

OffscreenRenderer::OffscreenRenderer(Target target) : SdlRenderer(target.renderer), target_(target) {}

OffscreenRenderer::~OffscreenRenderer() {
  ReleaseUploads();  // before the SDL renderer they belong to
  if (target_.renderer) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(target_.renderer));
  if (target_.surface) SDL_FreeSurface(static_cast<SDL_Surface*>(target_.surface));
}

void OffscreenRenderer::EndFrame() {
  SdlRenderer::EndFrame();
  if (target_.renderer) SDL_RenderPresent(static_cast<SDL_Renderer*>(target_.renderer));
}

uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
  auto* s = static_cast<SDL_Surface*>(target_.surface);
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

bool OffscreenRenderer::WritePng(const std::filesystem::path& file) const {
  if (!target_.surface) return false;
  if (IMG_SavePNG(static_cast<SDL_Surface*>(target_.surface), file.string().c_str()) != 0) {
    Log::Error("[Renderer] cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
