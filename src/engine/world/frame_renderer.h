// FrameRenderer: one drawn frame. First every camera that draws into a render texture renders the
// world it sees into its texture; then the main frame is drawn (world renderers, then the UI); each
// camera's image steps (components implementing ICameraImageEffect, in component order) rewrite its
// picture, and its after-render steps (ICameraPostRender) may read the finished pixels (captures).
// This runs in the engine's draw phase (UiFrame), after the frame's logic and layout.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Camera;
class Renderer;
class RenderTexture;
class Scene;

// A camera's finished picture: the main renderer's frame or a render texture. Pixels are target pixels
// (origin top-left, y down) as 0xAABBGGRR words; a request is clipped to the picture.
class FrameImage {
 public:
  FrameImage(Renderer* renderer, RenderTexture* texture) : renderer_(renderer), texture_(texture) {}
  int Width() const;
  int Height() const;
  // Fills `pixels` with the part of the rectangle inside the picture and returns that part.
  Rect ReadPixels(Rect request, std::vector<uint32_t>& pixels) const;

 private:
  Renderer* renderer_;
  RenderTexture* texture_;
};

class ICameraImageEffect {
 public:
  virtual ~ICameraImageEffect() = default;
  // Writes `destination` (the size of `source`) from `source`.
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
  // True while the step would hand its source on unchanged (water with no ring on it): the frame then
  // skips it, and with it the read-back and the full-screen copy that drawing its picture back costs.
  virtual bool IsIdle() const { return false; }
};

// An image step that answers a tap on the screen (water rings under the finger). Screens drawn over
// the camera's picture pass their taps on with FrameRenderer::TouchImageEffects, knowing nothing of
// the step behind.
class ICameraTouchEffect {
 public:
  virtual ~ICameraTouchEffect() = default;
  virtual void OnClickScreen() = 0;
};

class ICameraPostRender {
 public:
  virtual ~ICameraPostRender() = default;
  virtual void OnPostRender(Camera& camera, const FrameImage& frame) = 0;
};

class FrameRenderer {
 public:
  // Offscreen cameras, then the main frame between BeginFrame and EndFrame of `renderer`, its UI
  // from the frame's draw list.
  static void RenderFrame(Scene& scene, std::span<const UiDrawItem> ui, Renderer& renderer);
  // The same between frames (tests, tools), with a draw list built for the scene as it is.
  static void RenderFrame(Scene& scene, Renderer& renderer);
  // Only the cameras that draw into render textures.
  static void RenderOffscreenCameras(Scene& scene);
  // The current touch to the main camera's touch steps; nothing without a main camera.
  static void TouchImageEffects();
};

}  // namespace engine
