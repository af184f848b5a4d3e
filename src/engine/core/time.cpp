/*
 * Turns one clock reading per frame into deltas and running totals, which the static getters read
 * from the current engine.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void FrameTime::BeginFrame(double now) {
  // Clocks start at zero with the engine, so the first frame's delta is the time since start-up.
  double dt = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  sinceStartup = now;
  // With the default cap, a 2 s stall adds 1/3 s to unscaled time and, at time scale 0.5, 1/6 s to
  // game time, while sinceStartup moves on by the full 2 s.
  unscaledDeltaTime = std::min(dt, maxDeltaTime);
  unscaledTime += unscaledDeltaTime;
  deltaTime = unscaledDeltaTime * timeScale;
  gameTime += deltaTime;
  ++frameCount;
}

double Time::GameTime() { return Engine::Current().GetTime().gameTime; }
float Time::DeltaTime() { return static_cast<float>(Engine::Current().GetTime().deltaTime); }
double Time::UnscaledTime() { return Engine::Current().GetTime().unscaledTime; }
float Time::UnscaledDeltaTime() { return static_cast<float>(Engine::Current().GetTime().unscaledDeltaTime); }
double Time::RealtimeSinceStartup() { return Engine::Current().GetTime().sinceStartup; }
float Time::TimeScale() { return static_cast<float>(Engine::Current().GetTime().timeScale); }
// Negative scales become 0, which halts game time. The current deltaTime stays as it is until the
// next BeginFrame.
void Time::SetTimeScale(float scale) { Engine::Current().MutableTime().timeScale = std::max(0.f, scale); }
int64_t Time::FrameCount() { return Engine::Current().GetTime().frameCount; }

}  // namespace engine
