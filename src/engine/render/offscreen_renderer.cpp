/*
 * Queues a frame's draws and replays them in order into one memory surface, either by writing its
 * pixels directly or through SDL's software renderer bound to the same surface. DrawTriangles
 * splits a mesh into quads or keeps it as triangles, and stores each item with the clip then in
 * force. EndFrame and ReadPixels call Flush, which empties the queue. Since both writers share the
 * pixels, sdlPending_ tells when SDL's batched commands must run before the surface is written
 * directly.
 */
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

// The base class is constructed before target_, so the renderer has to come from the argument and
// not from the member.
OffscreenRenderer::OffscreenRenderer(Target target) : SdlRenderer(target.renderer), target_(target) {}

OffscreenRenderer::~OffscreenRenderer() {
  // The base destructor runs after this body, when the renderer is already gone; emptying the
  // caches now leaves it nothing to destroy.
  ReleaseUploads();  // before the SDL renderer they belong to
  if (target_.renderer) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(target_.renderer));
  if (target_.surface) SDL_FreeSurface(static_cast<SDL_Surface*>(target_.surface));
}

void OffscreenRenderer::BeginFrame(Color clear) {
  SdlRenderer::BeginFrame(clear);
  clip_.reset();
  queued_.clear();
  // The clear is an SDL command too, so it must run before the first direct write or it would wipe
  // that write later.
  sdlPending_ = true;
}

void OffscreenRenderer::EndFrame() {
  // The queue goes first because replayed triangles add SDL commands, which the present below
  // carries out into the surface.
  Flush();
  SdlRenderer::EndFrame();
  if (target_.renderer) SDL_RenderPresent(static_cast<SDL_Renderer*>(target_.renderer));
  sdlPending_ = false;
  baked_.EndFrame();
}

void OffscreenRenderer::SetClip(std::optional<Rect> pixels) { clip_ = pixels; }

std::vector<uint32_t> OffscreenRenderer::ReadPixels(int x, int y, int width, int height) {
  Flush();
  return SdlRenderer::ReadPixels(x, y, width, height);
}

// Answers whether a draw replaces every pixel of the target. On a 100x200 target a fill at (-5, 0)
// of 105x200 does, since -5 + 105 reaches 100; at (1, 0) it would leave column 0 showing. A clip
// must span the target as well.
bool OffscreenRenderer::Covers(const Queued& q) const {
  auto* s = static_cast<SDL_Surface*>(target_.surface);
  if (q.kind == Queued::Kind::Triangles || (q.tint >> 24) != 255 || q.x > 0 || q.y > 0 || q.x + q.width < s->w ||
      q.y + q.height < s->h)
    return false;
  if (q.clip && (q.clip->xMin() > 0 || q.clip->yMin() > 0 || q.clip->xMax() < s->w || q.clip->yMax() < s->h))
    return false;
  return q.kind == Queued::Kind::Fill || baked_.IsOpaqueBake(*q.texture, q.texels, q.width, q.height, q.tint);
}

void OffscreenRenderer::Flush() {
  for (const Queued& q : queued_) {
    if (q.kind == Queued::Kind::Triangles) {
      // The qualified calls reach the base class; the virtual ones would store the clip and queue
      // the mesh again while the queue is being walked.
      SdlRenderer::SetClip(q.clip);
      SdlRenderer::DrawTriangles(q.texture, q.vertices, q.indices);
      sdlPending_ = true;
      continue;
    }
    const PixelTarget target = Pixels(q.clip);
    if (q.kind == Queued::Kind::Fill) FillRect(target, q.x, q.y, q.width, q.height, q.tint);
    else baked_.Draw(target, *q.texture, q.texels, q.x, q.y, q.width, q.height, q.tint);
  }
  queued_.clear();
}

PixelTarget OffscreenRenderer::Pixels(const std::optional<Rect>& clip) {
  // Left batched, earlier SDL drawing would land on top of pixels written directly after it.
  if (sdlPending_) SDL_RenderFlush(static_cast<SDL_Renderer*>(target_.renderer));
  sdlPending_ = false;
  auto* s = static_cast<SDL_Surface*>(target_.surface);
  if (!composite_) composite_ = MakeCompositeTarget(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
  PixelTarget t{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, 0, 0, s->w, s->h, composite_.get()};
  // The clip is rounded outwards and kept on the surface: 10.3 to 20.2 becomes 10 to 21, the end
  // excluded.
  if (clip) {
    // The same pixels SDL's clip rectangle keeps.
    t.clipX0 = std::max(0, static_cast<int>(std::floor(clip->xMin())));
    t.clipY0 = std::max(0, static_cast<int>(std::floor(clip->yMin())));
    t.clipX1 = std::min(s->w, static_cast<int>(std::ceil(clip->xMax())));
    t.clipY1 = std::min(s->h, static_cast<int>(std::ceil(clip->yMax())));
  }
  return t;
}

namespace {
// Red takes the lowest byte, so opaque red is 0xFF0000FF; channels outside 0..1 are clamped first.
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
    if (!target_.renderer) return;
    // Vertices and indices are copied, but the texture stays a bare pointer, so it must live until
    // the queue is flushed.
    queued_.push_back({Queued::Kind::Triangles, texture, 0, 0, 0, 0, {}, 0, clip_,
                       std::vector<Vertex>(vertices.begin(), vertices.end()),
                       std::vector<int>(indices.begin(), indices.end())});
    return;
  }
  // Quads are counted here, even if a later one drops them from the queue; triangle meshes are
  // counted by the base class on replay.
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(indices.size() / 3);
  for (const ScreenQuad& q : *quads) {
    // Whole pixels as SDL's software renderer takes a float rectangle: truncated.
    const int x = static_cast<int>(q.x0), y = static_cast<int>(q.y0);
    // The size comes from the float difference, not from the truncated edges: 10.6 to 20.5 starts
    // at 10 and is 9 wide.
    const int w = static_cast<int>(q.x1 - q.x0), h = static_cast<int>(q.y1 - q.y0);
    Queued queued{Queued::Kind::Fill, texture, x, y, std::max(w, 1), std::max(h, 1), {}, Rgba8(q.color), clip_, {}, {}};
    if (texture) {
      // A textured quad that truncates to nothing is skipped, whereas a flat fill keeps at least
      // one pixel each way, so thin lines still show.
      if (w <= 0 || h <= 0 || q.color.a <= 0 || texture->Width() == 0 || texture->Height() == 0) continue;
      const TexelRect t = TexelsOf(q, texture->Width(), texture->Height());
      queued = {Queued::Kind::Quad, texture, x, y, w, h, {t.x, t.y, t.w, t.h}, Rgba8(q.color), clip_, {}, {}};
    }
    if (Covers(queued)) queued_.clear();
    queued_.push_back(std::move(queued));
  }
}

// Reads the surface without flushing, so draws still in the queue do not show; a point off the
// target gives 0.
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
