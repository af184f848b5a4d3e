// UpdateTimer: a pausable one-shot timer on game time, polled by its owner each frame.
#pragma once

class UpdateTimer {
 public:
  // Starts now with `wait` seconds, or a random wait between `min` and `max`.
  void SetStartTime(float wait, bool isRandom = false, float min = 0, float max = 0);
  void Clear();
  bool IsIdle() const;
  void SetIdle() { startTimestamp = 0; }
  void TimePause(bool pause);
  bool IsPause() const { return isPause; }
  // True once, in the first poll after the wait has passed; the timer is idle afterwards.
  bool OnUpdateTime();

  float startTimestamp = 0;
  float waitDuration = 0;
  float pauseTimestamp = 0;
  bool isPause = false;
};
