// WorldPainter: draws the scene's world-space renderers as one camera sees them, in (sorting layer,
// sorting order, hierarchy) order, into a renderer of any size; masks cut the renderers that ask.
#pragma once

#include "engine/ui/camera.h"

namespace engine {

class Renderer;
class Scene;

class WorldPainter {
 public:
  // Renderers wholly outside the view are skipped. Returns how many were drawn.
  static int Paint(Scene& scene, Renderer& renderer, const CameraView& view);
};

}  // namespace engine
