#include "levelmap/map/v_idle_trigger.h"

#include "engine/core/time.h"

void VIdleTrigger::Reset() {
  pause = false;
  leftTime = Duration;
}

void VIdleTrigger::OnUpdate() {
  if (!Unlock || pause || leftTime < 0) return;
  leftTime -= engine::Time::DeltaTime();
  if (leftTime > 0) return;
  pause = false;
  leftTime = Duration;
  // The callback may reset or remove this trigger; nothing of it is read afterwards.
  if (OnFired) OnFired();
}
