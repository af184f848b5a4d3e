// The hidden way a tester opens the panel: three secondary-button presses within one second.
#pragma once

#include <deque>

class OpenGesture {
 public:
  static constexpr int kPresses = 3;
  static constexpr double kWindowSeconds = 1.0;
  // A press at `now` (real seconds); true when it completes the gesture, which then starts afresh.
  bool Press(double now) {
    presses_.push_back(now);
    while (!presses_.empty() && now - presses_.front() > kWindowSeconds) presses_.pop_front();
    if (static_cast<int>(presses_.size()) < kPresses) return false;
    presses_.clear();
    return true;
  }

 private:
  std::deque<double> presses_;
};
