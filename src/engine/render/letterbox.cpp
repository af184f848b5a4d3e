/*
 * Reduces an output size and a design size to one whole-pixel rectangle plus a scale, which the
 * hit test and the y-flipping conversion then read.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int designWidth, int designHeight) {
  const int ow = std::max(outputWidth, 1), oh = std::max(outputHeight, 1);
  const int dw = std::max(designWidth, 1), dh = std::max(designHeight, 1);
  Letterbox box;
  // The tighter axis decides: a 1000x1000 output and a 500x1000 design give min(2, 1) = 1, so the
  // canvas is 500x1000 with x = 250.
  box.scale = std::min(static_cast<float>(ow) / dw, static_cast<float>(oh) / dh);
  // Rounding never pushes a side past the output: the fitted side keeps all of it.
  box.width = std::clamp(static_cast<int>(std::lround(dw * box.scale)), 1, ow);
  box.height = std::clamp(static_cast<int>(std::lround(dh * box.scale)), 1, oh);
  box.x = (ow - box.width) / 2;
  box.y = (oh - box.height) / 2;
  return box;
}

bool Letterbox::Contains(Vector2 output) const {
  return Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)}
      .Contains(output);
}

Vector2 Letterbox::ToScreen(Vector2 output) const { return {output.x - x, static_cast<float>(y + height) - output.y}; }

}  // namespace engine
