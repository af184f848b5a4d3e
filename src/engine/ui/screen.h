// Screen: the drawing surface's size in pixels and its safe area (the part a notch or rounded corner
// leaves free). The window and the offscreen renderer set the size; tests set a safe area to see how
// screens inset themselves. Screen pixels have their origin at the bottom-left, y up.
#pragma once

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Screen final : public EngineService {
 public:
  explicit Screen(Engine& engine) : engine_(engine) {}
  static Screen& Get() { return Engine::Current().GetService<Screen>(); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Resizes and lays the root canvases out again.
  void SetSize(int width, int height);

  // The whole screen unless a safe area was set.
  Rect SafeArea() const;
  void SetSafeArea(std::optional<Rect> pixels) { safeArea_ = pixels; }

 private:
  Engine& engine_;
  int width_ = 1080;
  int height_ = 1920;
  std::optional<Rect> safeArea_;
};

}  // namespace engine
