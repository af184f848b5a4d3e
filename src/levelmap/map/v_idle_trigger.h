// VIdleTrigger: an idle countdown on its object. While unlocked and not held it counts the frame time
// down from Duration and, on reaching zero, starts over and runs OnFired, so it fires every Duration
// seconds until something resets it.
#pragma once

#include <functional>

#include "engine/core/component.h"

class VIdleTrigger : public engine::Component {
 public:
  void Reset();
  void Pause() { pause = true; }
  void Resume() { pause = false; }

  float Duration = 5;
  bool Unlock = false;
  std::function<void()> OnFired;

  float LeftTime() const { return leftTime; }
  bool IsPaused() const { return pause; }

  void OnStart() override { leftTime = Duration; }
  void OnUpdate() override;

 private:
  float leftTime = 0;
  bool pause = false;
};
