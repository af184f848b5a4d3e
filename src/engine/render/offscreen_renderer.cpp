#include "engine/render/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/render/screen_quads.h"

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

void OffscreenRenderer::BeginFrame(Color clear) {
  SdlRenderer::BeginFrame(clear);
  clip_.reset();
  sdlPending_ = true;
}

void OffscreenRenderer::EndFrame() {
  SdlRenderer::EndFrame();
  if (target_.renderer) SDL_RenderPresent(static_cast<SDL_Renderer*>(target_.renderer));
  sdlPending_ = false;
  baked_.EndFrame();
}

void OffscreenRenderer::SetClip(std::optional<Rect> pixels) {
  SdlRenderer::SetClip(pixels);
  clip_ = pixels;
}

PixelTarget OffscreenRenderer::Pixels() {
  if (sdlPending_) SDL_RenderFlush(static_cast<SDL_Renderer*>(target_.renderer));
  sdlPending_ = false;
  auto* s = static_cast<SDL_Surface*>(target_.surface);
  if (!composite_) composite_ = MakeCompositeTarget(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
  PixelTarget t{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, 0, 0, s->w, s->h, composite_.get()};
  if (clip_) {
    // The same pixels SDL's clip rectangle keeps.
    t.clipX0 = std::max(0, static_cast<int>(std::floor(clip_->xMin())));
    t.clipY0 = std::max(0, static_cast<int>(std::floor(clip_->yMin())));
    t.clipX1 = std::min(s->w, static_cast<int>(std::ceil(clip_->xMax())));
    t.clipY1 = std::min(s->h, static_cast<int>(std::ceil(clip_->yMax())));
  }
  return t;
}

namespace {
uint32_t Rgba8(Color c) {
  const auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return (ch(c.a) << 24) | (ch(c.b) << 16) | (ch(c.g) << 8) | ch(c.r);
}
}  // namespace

void OffscreenRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const int> indices) {
  std::optional<std::vector<ScreenQuad>> quads;
  if (target_.surface && target_.renderer) quads = AxisAlignedQuads(vertices, indices);
  if (!quads) {
    SdlRenderer::DrawTriangles(texture, vertices, indices);
    sdlPending_ = true;
    return;
  }
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(indices.size() / 3);
  const PixelTarget target = Pixels();
  for (const ScreenQuad& q : *quads) {
    // Whole pixels as SDL's software renderer takes a float rectangle: truncated.
    const int x = static_cast<int>(q.x0), y = static_cast<int>(q.y0);
    const int w = static_cast<int>(q.x1 - q.x0), h = static_cast<int>(q.y1 - q.y0);
    if (!texture) {
      FillRect(target, x, y, std::max(w, 1), std::max(h, 1), Rgba8(q.color));
      continue;
    }
    if (w <= 0 || h <= 0 || q.color.a <= 0 || texture->Width() == 0 || texture->Height() == 0) continue;
    const TexelRect t = TexelsOf(q, texture->Width(), texture->Height());
    const int texels[4] = {t.x, t.y, t.w, t.h};
    baked_.Draw(target, *texture, texels, x, y, w, h, Rgba8(q.color));
  }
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
