// SdlRenderer: the Renderer over an SDL_Renderer, shared by the window and the offscreen target.
// It uploads each Texture once (again when its version changes) and frees uploads left unused.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/frame_record.h"
#include "engine/render/letterbox.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_quads.h"

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // `sdlRenderer` is an SDL_Renderer* that outlives this object (null: every call does nothing).
  explicit SdlRenderer(void* sdlRenderer);
  ~SdlRenderer() override;

  int Width() const override;
  int Height() const override;
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void SetClip(std::optional<Rect> pixels) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  std::vector<uint32_t> ReadPixels(int x, int y, int width, int height) override;  // sdl_renderer_readback.cpp

  // Window
  // From the next frame on, everything is drawn inside `box` of the output, whose pixels become the
  // target's (Width, Height, clips and read-back are relative to it); the rest is filled with `bars`.
  void SetLetterbox(const Letterbox& box, Color bars);
  // A frame that repaints only `area` (target pixels) over what the output still shows: only the area is
  // cleared, the bars are left alone and every clip is cut to the area until EndFrame or the next area.
  void BeginFrameWithin(Color clear, const PixelBox& area);
  void ContinueWithin(Color clear, const PixelBox& area);

  // Retained drawing
  // A mesh is prepared while its texture lives (its upload, and its scaled copies when kept) and may be
  // drawn later in the frame by the texture's id (0: flat colour), when the texture itself may be gone.
  // What is prepared stays alive through frames that do not draw it. DrawTriangles does both at once.
  void Prepare(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  void DrawPrepared(uint64_t textureId, std::span<const Vertex> vertices, std::span<const int> indices);
  // Scaled rectangle copies come from copies made once at their drawn size, the very pixels SDL's software
  // renderer makes for each such draw: no per-draw scaling, and a clip cuts them exactly (SDL's own
  // clipped scaling samples differently from the unclipped draw, which a repaint of part would show).
  void SetKeepScaledCopies(bool keep) { keepScaledCopies_ = keep; }

 protected:
  // Frees every upload; a subclass that owns the SDL renderer calls this before destroying it.
  void ReleaseUploads();

 private:
  void* UploadedTexture(const Texture& texture);  // SDL_Texture*
  bool DrawAsRectCopy(uint64_t textureId, std::span<const Vertex> v, std::span<const int> indices);
  // SDL_Texture*; made from `source` when missing (none: null).
  void* ScaledCopy(uint64_t textureId, uint64_t version, const TexelRect& texels, int width, int height,
                   const Texture* source);
  void FreeUnusedTextures();

  void* renderer_;
  std::optional<Letterbox> letterbox_;
  std::optional<PixelBox> within_;
  Color bars_;
  struct Upload {
    void* sdlTexture;
    uint64_t version;
    int64_t lastUsedFrame;
  };
  // Uploads not drawn for a while are freed: textures carry no back-pointer to the renderers using them.
  std::unordered_map<uint64_t, Upload> uploads_;
  struct ScaledKey {
    uint64_t texture, version;
    int x, y, w, h, width, height;
    constexpr bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    void* sdlTexture;
    int64_t lastUsedFrame;
    int64_t bytes;
  };
  bool keepScaledCopies_ = false;
  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  int64_t scaledBytes_ = 0;
  int64_t frame_ = 0;
};

}  // namespace engine
