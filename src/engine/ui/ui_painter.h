// UiPainter: draws the scene's canvases through a Renderer, in draw-list order. It converts each
// graphic's local mesh to world space, then through its canvas camera to the target's pixels (y down),
// adding shadow and outline copies and applying canvas-group alpha and mask clipping.
// The engine's draw phase paints the frame's draw list (UiFrame); the Scene forms paint the current
// engine's list as it stands.
#pragma once

#include <span>

#include "engine/ui/ui_draw_list.h"

namespace engine {

class Renderer;
class Scene;

class UiPainter {
 public:
  // One whole frame: clear to the main camera's background, draw, finish.
  static void PaintFrame(std::span<const UiDrawItem> items, Renderer& renderer);
  static void PaintFrame(Scene& scene, Renderer& renderer);
  // Draws without clearing or finishing (for callers that add their own layers).
  static void Paint(std::span<const UiDrawItem> items, Renderer& renderer);
  static void Paint(Scene& scene, Renderer& renderer);
};

}  // namespace engine
