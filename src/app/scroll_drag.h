// The program's --scroll: a finger that drags the screen sideways, to and fro, for runs that measure a
// map while it scrolls. Each second is one drag of a third of a second and its coast; drags alternate
// in direction so the map keeps moving instead of resting against one end.
#pragma once

#include <algorithm>

#include "engine/ui/input.h"

namespace app {

inline void QueueScrollDrag(long frame, float width, float height) {
  constexpr long kPeriod = 60, kDragFrames = 20;
  const long phase = frame % kPeriod;
  const bool leftwards = (frame / kPeriod) % 2 == 0;
  const float step = width * 0.6f / kDragFrames * (leftwards ? -1.f : 1.f);
  const engine::Vector2 start{leftwards ? width * 0.8f : width * 0.2f, height * 0.5f};
  const engine::Vector2 at{start.x + step * static_cast<float>(std::min(phase, kDragFrames)), start.y};
  engine::Input& input = engine::Input::Get();
  if (phase == 0) input.QueuePointerDown(start);
  else if (phase < kDragFrames) input.QueuePointerMove(at);
  else if (phase == kDragFrames) input.QueuePointerUp(at);
}

}  // namespace app
