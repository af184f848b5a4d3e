// Letterbox: where the portrait design canvas sits in a window of any shape. The canvas is the largest
// rectangle of the design's aspect ratio centred in the window's output; what lies outside is bars.
// The window draws through it (its viewport) and maps the mouse through it, so both always agree.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Letterbox {
  // The canvas in output pixels: top-left corner (y down) and size.
  int x = 0, y = 0, width = 0, height = 0;
  float scale = 1;  // output pixels per design pixel

  static Letterbox Fit(int outputWidth, int outputHeight, int designWidth, int designHeight);

  constexpr bool operator==(const Letterbox&) const = default;
  // Whether an output pixel (y down) lies on the canvas rather than on a bar.
  bool Contains(Vector2 output) const;
  // An output pixel (y down) as a screen point: origin at the canvas's bottom-left, y up. Points on the
  // bars land outside the screen, so a drag that leaves the canvas still ends where it was let go.
  Vector2 ToScreen(Vector2 output) const;
};

}  // namespace engine
