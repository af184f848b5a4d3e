/*
 * Draws meshes through an SDL renderer, plain quads as rectangle copies and the rest as geometry,
 * and caches the textures this needs. A mesh takes two steps: Prepare, with the image at hand,
 * uploads it and makes stretched copies; DrawPrepared knows only the texture's id and finds them
 * in the caches. Uses are stamped with frame_, by which EndFrame frees what has lain idle. A frame
 * covers the whole output through BeginFrame or one area through BeginFrameWithin, and within_
 * then bounds every clip set until the frame ends.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/render/screen_quads.h"

namespace engine {
namespace {

// Age is counted in frames begun, not in time: 300 is about five seconds at 60 frames a second.
constexpr int64_t kUnusedFramesBeforeFree = 300;
// Scaled copies of an animation's frames are each drawn once: they go soon, and never hold more than this.
constexpr int64_t kUnusedFramesBeforeFreeScaled = 60;
// This is 48 MiB, or 48 copies of 512x512 at four bytes a pixel, checked when a frame ends.
constexpr int64_t kScaledCopiesBytes = 48ll << 20;

SDL_Renderer* Sdl(void* p) { return static_cast<SDL_Renderer*>(p); }

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Where a quad lands: edges snap to whole pixels, because the backend truncates position and size apart,
// which opens a one-pixel gap between neighbouring quads such as the patches of a sliced image.
struct Placement {
  SDL_FRect dst;
  TexelRect texels;
  int width, height;
  // A quad that rounds to nothing counts as unscaled, so no copy of zero size is asked for.
  bool IsScaled() const { return width > 0 && height > 0 && (width != texels.w || height != texels.h); }
};

Placement Place(const ScreenQuad& q, int textureWidth, int textureHeight) {
  // The width is taken between rounded edges, so neighbours meet: 10.4 to 20.6 becomes 10 to 21,
  // and a quad starting at 20.6 starts at 21.
  const float x0 = std::round(q.x0), y0 = std::round(q.y0);
  const SDL_FRect dst{x0, y0, std::round(q.x1) - x0, std::round(q.y1) - y0};
  return {dst, TexelsOf(q, textureWidth, textureHeight), static_cast<int>(dst.w), static_cast<int>(dst.h)};
}

}  // namespace

SdlRenderer::SdlRenderer(void* sdlRenderer) : renderer_(sdlRenderer) {
  // Blending is the resting state; code that turns it off for a clear has to turn it back on.
  if (renderer_) SDL_SetRenderDrawBlendMode(Sdl(renderer_), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { ReleaseUploads(); }

// Has to run while the SDL renderer still exists, as that owns the textures. A second call finds
// the maps empty and does nothing.
void SdlRenderer::ReleaseUploads() {
  for (auto& [id, upload] : uploads_) SDL_DestroyTexture(static_cast<SDL_Texture*>(upload.sdlTexture));
  uploads_.clear();
  for (auto& [key, copy] : scaled_) SDL_DestroyTexture(static_cast<SDL_Texture*>(copy.sdlTexture));
  scaled_.clear();
  scaledBytes_ = 0;
}

size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  // The shift keeps an equal id and version from cancelling out, and multiplying at each step
  // makes the order of the numbers count, so 20x10 and 10x20 differ.
  size_t h = std::hash<uint64_t>()(k.texture) ^ (std::hash<uint64_t>()(k.version) << 1);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

// With a letterbox set, callers see the canvas size, which matches the viewport they draw in;
// without a renderer the size is 0.
int SdlRenderer::Width() const {
  int w = 0, h = 0;
  if (!renderer_) return 0;
  if (letterbox_) return letterbox_->width;
  SDL_GetRendererOutputSize(Sdl(renderer_), &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  int w = 0, h = 0;
  if (!renderer_) return 0;
  if (letterbox_) return letterbox_->height;
  SDL_GetRendererOutputSize(Sdl(renderer_), &w, &h);
  return h;
}

void SdlRenderer::SetLetterbox(const Letterbox& box, Color bars) {
  // Width and Height report the new box at once, but the viewport moves only when the next frame
  // or area begins, and the bars are repainted only by BeginFrame.
  letterbox_ = box;
  bars_ = bars;
}

void SdlRenderer::BeginFrame(Color clear) {
  ++frame_;
  within_.reset();
  if (!renderer_) return;
  // The canvas fill below obeys the clip, so one left over from earlier drawing would let old
  // pixels through.
  SDL_RenderSetClipRect(Sdl(renderer_), nullptr);
  SDL_Color c = ToSdl(clear);
  if (!letterbox_) {
    SDL_SetRenderDrawColor(Sdl(renderer_), c.r, c.g, c.b, c.a);
    SDL_RenderClear(Sdl(renderer_));
    return;
  }
  // SDL clears the whole output whatever the viewport; the canvas is then filled on its own, unblended
  // like a clear.
  SDL_RenderSetViewport(Sdl(renderer_), nullptr);
  SDL_Color b = ToSdl(bars_);
  SDL_SetRenderDrawColor(Sdl(renderer_), b.r, b.g, b.b, b.a);
  SDL_RenderClear(Sdl(renderer_));
  const SDL_Rect viewport{letterbox_->x, letterbox_->y, letterbox_->width, letterbox_->height};
  SDL_RenderSetViewport(Sdl(renderer_), &viewport);
  // Coordinates are relative to the viewport just set, so the canvas starts at 0, 0 and not at the
  // letterbox's corner.
  const SDL_Rect canvas{0, 0, viewport.w, viewport.h};
  SDL_SetRenderDrawBlendMode(Sdl(renderer_), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Sdl(renderer_), c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(Sdl(renderer_), &canvas);
  SDL_SetRenderDrawBlendMode(Sdl(renderer_), SDL_BLENDMODE_BLEND);
}

// Repaints one area and leaves the pixels around it alone. This counts as a new frame for the
// caches; ContinueWithin moves to another area without ageing anything.
void SdlRenderer::BeginFrameWithin(Color clear, const PixelBox& area) {
  ++frame_;
  ContinueWithin(clear, area);
}

void SdlRenderer::ContinueWithin(Color clear, const PixelBox& area) {
  // Must be set before SetClip below, which turns a missing clip into this area.
  within_ = area;
  if (!renderer_) return;
  if (letterbox_) {
    const SDL_Rect viewport{letterbox_->x, letterbox_->y, letterbox_->width, letterbox_->height};
    SDL_RenderSetViewport(Sdl(renderer_), &viewport);
  }
  SetClip(std::nullopt);
  const SDL_Color c = ToSdl(clear);
  const SDL_Rect r{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
  // With blending on, a translucent clear colour would mix with the old pixels instead of
  // replacing them.
  SDL_SetRenderDrawBlendMode(Sdl(renderer_), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Sdl(renderer_), c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(Sdl(renderer_), &r);
  SDL_SetRenderDrawBlendMode(Sdl(renderer_), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::EndFrame() {
  // Lifts the area limit and the clip, then trims the caches; nothing is presented here.
  within_.reset();
  if (!renderer_) return;
  SDL_RenderSetClipRect(Sdl(renderer_), nullptr);
  FreeUnusedTextures();
}

void SdlRenderer::FreeUnusedTextures() {
  std::erase_if(uploads_, [this](const auto& entry) {
    // A texture last used in frame 100 is freed at the end of frame 400.
    if (frame_ - entry.second.lastUsedFrame < kUnusedFramesBeforeFree) return false;
    SDL_DestroyTexture(static_cast<SDL_Texture*>(entry.second.sdlTexture));
    return true;
  });
  // Survivors are noted by key, so the second pass can look them up after the first has erased
  // others.
  std::vector<std::pair<int64_t, ScaledKey>> byAge;
  std::erase_if(scaled_, [&](const auto& entry) {
    if (frame_ - entry.second.lastUsedFrame < kUnusedFramesBeforeFreeScaled) {
      byAge.emplace_back(entry.second.lastUsedFrame, entry.first);
      return false;
    }
    SDL_DestroyTexture(static_cast<SDL_Texture*>(entry.second.sdlTexture));
    scaledBytes_ -= entry.second.bytes;
    return true;
  });
  if (scaledBytes_ <= kScaledCopiesBytes) return;
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Oldest go first, so the first copy too young to free ends the walk, as those after it are no
  // older. The total may then stay above the limit for a while.
  for (const auto& [age, key] : byAge) {
    // Copies made for this frame (prepared just before it began) stay.
    if (scaledBytes_ <= kScaledCopiesBytes || frame_ - age <= 1) break;
    auto it = scaled_.find(key);
    SDL_DestroyTexture(static_cast<SDL_Texture*>(it->second.sdlTexture));
    scaledBytes_ -= it->second.bytes;
    scaled_.erase(it);
  }
}

// Finds a stretched copy or, given a source, makes it. A null source makes this a pure lookup.
// Null is also the answer when SDL fails; nothing is stored then, so a later Prepare tries again.
void* SdlRenderer::ScaledCopy(uint64_t textureId, uint64_t version, const TexelRect& t, int width, int height,
                              const Texture* source) {
  // The version is part of the key, so a changed image misses its old copies, which then age out
  // unused.
  const ScaledKey key{textureId, version, t.x, t.y, t.w, t.h, width, height};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsedFrame = frame_;
    return it->second.sdlTexture;
  }
  if (!source) return nullptr;
  // As SDL's software renderer scales a blended texture: a linear stretch into a surface of the drawn
  // size in the texture's format, then blended from there.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(source->Pixels().data()),
                                                         source->Width(), source->Height(), 32, source->Width() * 4,
                                                         SDL_PIXELFORMAT_ABGR8888);
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Texture* sdl = nullptr;
  SDL_Rect texels{t.x, t.y, t.w, t.h};
  if (from && scaled && SDL_SoftStretchLinear(from, &texels, scaled, nullptr) == 0)
    sdl = SDL_CreateTexture(Sdl(renderer_), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (sdl) {
    SDL_UpdateTexture(sdl, nullptr, scaled->pixels, scaled->pitch);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // The stored byte count is what gets subtracted on removal, so it must equal the amount added
    // to the total: 200x100 counts 80,000.
    scaled_[key] = {sdl, frame_, int64_t{width} * height * 4};
    scaledBytes_ += int64_t{width} * height * 4;
  }
  // Freeing a null surface does nothing, so failed steps can share this exit.
  SDL_FreeSurface(from);
  SDL_FreeSurface(scaled);
  return sdl;
}

void SdlRenderer::SetClip(std::optional<Rect> pixels) {
  if (!renderer_) return;
  if (!pixels && !within_) {
    SDL_RenderSetClipRect(Sdl(renderer_), nullptr);
    return;
  }
  PixelBox box = pixels ? PixelBox::Covering(*pixels) : *within_;
  // Inside a limited frame a clip can only narrow the area: 50 to 150 within 0 to 100 leaves 50 to
  // 100.
  if (within_) box = box.Intersect(*within_);
  // Boxes that do not overlap can give a negative size; it becomes 0 and is caught by the empty
  // case below.
  SDL_Rect r{box.x0, box.y0, std::max(0, box.x1 - box.x0), std::max(0, box.y1 - box.y0)};
  // SDL treats an empty clip rectangle as "no clipping"; an off-target one clips everything.
  if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(Sdl(renderer_), &r);
}

// An unchanged texture is returned as it is, a new version is written into the existing SDL
// texture, and an unknown id gets a new one. A new version must therefore keep its size.
void* SdlRenderer::UploadedTexture(const Texture& texture) {
  auto it = uploads_.find(texture.Id());
  if (it != uploads_.end() && it->second.version == texture.Version()) {
    it->second.lastUsedFrame = frame_;
    return it->second.sdlTexture;
  }
  SDL_Texture* sdl = it != uploads_.end() ? static_cast<SDL_Texture*>(it->second.sdlTexture) : nullptr;
  if (!sdl) {
    sdl = SDL_CreateTexture(Sdl(renderer_), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                            texture.Height());
    if (!sdl) {
      Log::Error("[Renderer] cannot create a texture for " + texture.name + ": " + SDL_GetError());
      // Nothing is stored on failure, so the next Prepare tries again and DrawPrepared skips the
      // mesh meanwhile.
      return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(sdl, nullptr, texture.Pixels().data(), texture.Width() * 4);
  ++stats_.textureUploads;
  uploads_[texture.Id()] = {sdl, texture.Version(), frame_};
  return sdl;
}

// Axis-aligned quads with one colour go through the blitter, which the software backend runs far
// faster than its triangle rasteriser; anything else is drawn as triangles.
bool SdlRenderer::DrawAsRectCopy(uint64_t textureId, std::span<const Vertex> v, std::span<const int> indices) {
  // The whole mesh is checked before anything is drawn, so on false the caller can draw it all as
  // triangles without doubling any part.
  std::optional<std::vector<ScreenQuad>> quads = AxisAlignedQuads(v, indices);
  if (!quads) return false;
  auto upload = textureId ? uploads_.find(textureId) : uploads_.end();
  auto* tex = upload != uploads_.end() ? static_cast<SDL_Texture*>(upload->second.sdlTexture) : nullptr;
  // Flat colour has no texels, yet the placement needs a size of at least 1.
  int tw = 1, th = 1;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  for (const ScreenQuad& q : *quads) {
    const SDL_Color color = ToSdl(q.color);
    const Placement p = Place(q, tw, th);
    if (!tex) {
      SDL_SetRenderDrawColor(Sdl(renderer_), color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(Sdl(renderer_), &p.dst);
      continue;
    }
    SDL_Rect src{p.texels.x, p.texels.y, p.texels.w, p.texels.h};
    SDL_Texture* from = tex;
    // Only a lookup, since the image is not at hand here; without a copy SDL scales the full
    // upload while drawing.
    if (keepScaledCopies_ && p.IsScaled()) {
      if (auto* copy = static_cast<SDL_Texture*>(
              ScaledCopy(textureId, upload->second.version, p.texels, p.width, p.height, nullptr))) {
        from = copy;
        // The copy holds just this quad's texels at the drawn size, so all of it is the source.
        src = {0, 0, p.width, p.height};
      }
    }
    // Tint and alpha are state on the shared SDL texture, so they are set again for each quad.
    SDL_SetTextureColorMod(from, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(from, color.a);
    SDL_RenderCopyF(Sdl(renderer_), from, &src, &p.dst);
  }
  return true;
}

void SdlRenderer::Prepare(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  // The test order matters: the upload happens even when scaled copies are switched off, because
  // DrawPrepared relies on it.
  if (!renderer_ || !texture || !UploadedTexture(*texture) || !keepScaledCopies_) return;
  std::optional<std::vector<ScreenQuad>> quads = AxisAlignedQuads(vertices, indices);
  if (!quads) return;
  for (const ScreenQuad& q : *quads) {
    // Placed by the same function as when drawing, so both steps arrive at the same key for the
    // copy.
    const Placement p = Place(q, texture->Width(), texture->Height());
    if (p.IsScaled()) ScaledCopy(texture->Id(), texture->Version(), p.texels, p.width, p.height, texture);
  }
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  Prepare(texture, vertices, indices);
  DrawPrepared(texture ? texture->Id() : 0, vertices, indices);
}

void SdlRenderer::DrawPrepared(uint64_t textureId, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (!renderer_ || vertices.empty() || indices.size() < 3) return;
  void* sdlTexture = nullptr;
  if (textureId) {
    auto upload = uploads_.find(textureId);
    // A texture that was never uploaded, or has been freed since, draws nothing rather than flat
    // colour.
    if (upload == uploads_.end()) return;
    // Stamped even if the quads use scaled copies, so the upload does not age out under a texture
    // still in use.
    upload->second.lastUsedFrame = frame_;
    sdlTexture = upload->second.sdlTexture;
  }
  // One mesh counts as one call, however many SDL calls it is split into below.
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(indices.size() / 3);
  if (DrawAsRectCopy(textureId, vertices, indices)) return;
  std::vector<SDL_Vertex> sdlVertices(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    sdlVertices[i] = {{vertices[i].position.x, vertices[i].position.y}, ToSdl(vertices[i].color),
                      {vertices[i].uv.x, vertices[i].uv.y}};
  // SDL's software backend copies a pair of triangles whose corners form an upright rectangle as a plain
  // blit, which drops a quarter turn of the texture (a sprite turned by 90 degrees drew unturned). Such
  // quads go one triangle per call, which its rasteriser draws; everything else keeps its order.
  SDL_Texture* tex = static_cast<SDL_Texture*>(sdlTexture);
  size_t runStart = 0;
  // Draws the indices from runStart up to end. They count from the start of the vertex array, so
  // the whole array is passed each time.
  auto flush = [&](size_t end) {
    if (end > runStart)
      SDL_RenderGeometry(Sdl(renderer_), tex, sdlVertices.data(), static_cast<int>(sdlVertices.size()),
                         indices.data() + runStart, static_cast<int>(end - runStart));
  };
  // Steps by whole quads: with 18 indices and a turned quad at 6, it draws 0 to 6, two single
  // triangles, then 12 to 18. Indices beyond the last full six go with the final flush.
  for (size_t q = 0; q + 6 <= indices.size(); q += 6) {
    if (!IsQuarterTurnedQuad(vertices, indices.subspan(q, 6))) continue;
    flush(q);
    for (size_t t = q; t < q + 6; t += 3) {
      const SDL_Vertex tri[3] = {sdlVertices[static_cast<size_t>(indices[t])],
                                 sdlVertices[static_cast<size_t>(indices[t + 1])],
                                 sdlVertices[static_cast<size_t>(indices[t + 2])]};
      SDL_RenderGeometry(Sdl(renderer_), tex, tri, 3, nullptr, 0);
    }
    runStart = q + 6;
  }
  flush(indices.size());
}

}  // namespace engine
