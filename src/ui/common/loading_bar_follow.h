// How the shown loading bar follows the reported progress. Reports come in bursts (a worker thread's
// values reach the main thread a frame's worth at a time, and a long frame holds many), so the bar
// eases toward the latest report instead of copying it: it moves every frame it is behind, never goes
// back, and sits on the report once it has caught up, so a report of 1 ends at a full bar.
#pragma once

#include <algorithm>

struct LoadingBarFollow {
  static constexpr float kEaseRate = 8;     // share of the distance left covered per second
  static constexpr float kMinSpeed = 0.5f;  // bar widths per second, so the tail of the ease ends
  static constexpr float kMaxStep = 0.1f;   // seconds: one long frame moves the bar no further

  float target = 0;
  float shown = 0;

  void Report(float p) { target = std::clamp(p, 0.0f, 1.0f); }
  void Finish() { target = shown = 1; }
  // True when the shown value moved.
  bool Step(float dt) {
    if (shown >= target || dt <= 0) return false;
    dt = std::min(dt, kMaxStep);
    const float step = std::max((target - shown) * kEaseRate * dt, kMinSpeed * dt);
    shown = std::min(target, shown + step);
    return true;
  }
};
