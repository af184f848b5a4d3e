// FramePace: the program's frame-rate target and pointer mode, as the game sets them at start-up. The
// window's loop waits out the rest of a frame's budget; headless runs never wait, whatever the target.
#pragma once

#include <chrono>
#include <optional>

#include "engine/core/engine.h"

namespace engine {

class FramePace final : public EngineService {
 public:
  explicit FramePace(Engine&) {}
  static FramePace& Get() { return Engine::Current().GetService<FramePace>(); }

  // The display's vsync alone paces the window.
  static constexpr int kPlatformDefault = -1;
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int TargetFrameRate() const { return targetFrameRate_; }
  // What one frame may take at the target; none without one.
  std::optional<std::chrono::microseconds> FrameBudget() const {
    if (targetFrameRate_ <= 0) return std::nullopt;
    return std::chrono::microseconds(1'000'000 / targetFrameRate_);
  }

  // The pointer is touch 0 either way; off, a backend must not report further fingers.
  void SetMultiTouchEnabled(bool on) { multiTouchEnabled_ = on; }
  bool MultiTouchEnabled() const { return multiTouchEnabled_; }

 private:
  int targetFrameRate_ = kPlatformDefault;
  bool multiTouchEnabled_ = true;
};

}  // namespace engine
