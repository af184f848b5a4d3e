/*
 * Keeps the surface at least one pixel a side, and derives the default safe area from the current
 * size on each read.
 */
#include "engine/ui/screen.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  Canvas::UpdateRootLayouts();
}

Rect Screen::SafeArea() const {
  return safeArea_.value_or(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

}  // namespace engine
