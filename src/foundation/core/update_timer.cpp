/*
 * Start time plus wait is compared with game time at each poll, and a start time of 0 doubles as
 * the idle mark.
 */
#include "foundation/core/update_timer.h"

#include <cmath>

#include "engine/core/time.h"
#include "foundation/toolbox/random_generator.h"

namespace {
float Now() { return static_cast<float>(engine::Time::GameTime()); }
bool NearlyZero(float v) { return std::fabs(v) < 1e-6f; }
}  // namespace

void UpdateTimer::SetStartTime(float wait, bool isRandom, float min, float max) {
  isPause = false;
  startTimestamp = Now();
  if (isRandom) {
    // Equal or reversed bounds give `min`.
    waitDuration = min < max ? min + static_cast<float>(GlobalRandom().Get().NextDouble()) * (max - min) : min;
  } else {
    waitDuration = wait;
  }
}

void UpdateTimer::Clear() {
  startTimestamp = 0;
  waitDuration = 0;
}

bool UpdateTimer::IsIdle() const { return NearlyZero(startTimestamp); }

void UpdateTimer::TimePause(bool pause) {
  if (pause == isPause) return;
  isPause = pause;
  if (pause) pauseTimestamp = Now();
  else startTimestamp += Now() - pauseTimestamp;
}

bool UpdateTimer::OnUpdateTime() {
  if (isPause || IsIdle()) return false;
  if (startTimestamp + waitDuration < Now()) {
    SetIdle();
    return true;
  }
  return false;
}
