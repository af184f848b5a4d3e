// WindowRenderer: the window's Renderer. A frame is recorded, compared with the one before, and only
// what it changes reaches the SDL renderer: a still frame costs neither drawing nor presenting, and on an
// output that keeps its pixels between presents (SDL's software renderer) a change repaints its boxes only.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/frame_record.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

class WindowRenderer final : public Renderer {
 public:
  // `output` outlives this object. `keepsPixels`: the output still shows the last presented frame when the
  // next one starts, so a frame may repaint part of it.
  WindowRenderer(SdlRenderer& output, bool keepsPixels);

  int Width() const override { return output_.Width(); }
  int Height() const override { return output_.Height(); }
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void SetClip(std::optional<Rect> pixels) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  // Draws what is recorded so far first: the pixels asked for must be on the output.
  std::vector<uint32_t> ReadPixels(int x, int y, int width, int height) override;

  // Presenting
  // The boxes (target pixels) the last frame changed: none for a still frame, which needs no presenting;
  // nullopt when the whole output is new.
  const std::optional<std::vector<PixelBox>>& Changed() const { return changed_; }
  // The next frame is drawn whole, bars too (the window was resized or uncovered).
  void Invalidate() { invalid_ = true; }

 private:
  void Replay(size_t count, const PixelBox* box);

  SdlRenderer& output_;
  bool keepsPixels_;
  bool invalid_ = true;
  bool drawingDirectly_ = false;  // after a read-back, the rest of the frame goes straight to the output
  std::optional<Rect> clip_;
  FrameRecord shown_, recording_;
  std::optional<std::vector<PixelBox>> changed_;
};

}  // namespace engine
