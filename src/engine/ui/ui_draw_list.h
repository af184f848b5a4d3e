// The UI's draw list: every visible graphic of the scene's canvases in draw order, with what its
// ancestors add (canvas-group fade and input gates, mask clipping, the canvas raycaster switch).
// Drawing walks it forwards and raycasting backwards, so both always agree on what is on top.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;         // the nearest canvas
  float alpha = 1;                  // product of the canvas groups above
  std::optional<Rect> clip;         // world-space rectangle of the masks above
  // World-space convex polygon of the masks above when one of them is rotated (empty: none); the
  // painter cuts the graphic's triangles to it, `clip` stays its bounding rectangle.
  std::vector<Vector2> clipPolygon;
  bool drawn = true;                // false for a mask image that hides itself
  bool receivesRaycasts = false;    // canvas raycaster on, no canvas group blocking
  bool interactable = true;         // no canvas group above switched it off
};

// Orders blocks by (sorting layer, sorting order), then hierarchy; lays out root canvases first.
std::vector<UiDrawItem> CollectUiDrawList(Scene& scene);

}  // namespace engine
