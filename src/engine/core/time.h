// Frame time: the clocks the frame loop samples once per frame, and the static view game code reads.
// Game time is scaled by the time scale; unscaled time is not; both advance by the frame's delta,
// capped so that a stall (a breakpoint, a slow load) does not become one giant step.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Seconds() const = 0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  double Seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Tests and headless runs step this by exact amounts (1/64 s keeps half a second a whole frame count).
class ManualClock final : public Clock {
 public:
  double Seconds() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

struct FrameTime {
  double gameTime = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double sinceStartup = 0;
  double timeScale = 1;
  double maxDeltaTime = 1.0 / 3.0;
  int64_t frameCount = 0;

  // Starts a frame at clock reading `now` (seconds since the clock's start).
  void BeginFrame(double now);

 private:
  double lastClock_ = 0;
};

// Read-only view of the current engine's frame time (main thread).
class Time {
 public:
  static double GameTime();
  static float DeltaTime();
  static double UnscaledTime();
  static float UnscaledDeltaTime();
  static double RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int64_t FrameCount();
};

}  // namespace engine
