// SdlRenderer: the Renderer over an SDL_Renderer, shared by the window and the offscreen target.
// It uploads each Texture once (again when its version changes) and frees uploads left unused.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/render/renderer.h"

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

 protected:
  // Frees every upload; a subclass that owns the SDL renderer calls this before destroying it.
  void ReleaseUploads();

 private:
  void* UploadedTexture(const Texture& texture);  // SDL_Texture*
  bool DrawAsRectCopy(void* sdlTexture, std::span<const Vertex> v, std::span<const int> indices);

  void* renderer_;
  std::optional<Letterbox> letterbox_;
  Color bars_;
  struct Upload {
    void* sdlTexture;
    uint64_t version;
    int64_t lastUsedFrame;
  };
  // Uploads not drawn for a while are freed: textures carry no back-pointer to the renderers using them.
  std::unordered_map<uint64_t, Upload> uploads_;
  int64_t frame_ = 0;
};

}  // namespace engine
