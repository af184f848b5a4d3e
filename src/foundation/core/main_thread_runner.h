// VMainThreadRunner: brings work from other threads onto the main thread. On the main thread an
// action runs at once; from any other thread it is queued under one lock and runs at the start of the
// runner's next frame update, in posting order, outside the lock. One failing action is logged and the
// rest of its batch still runs.
#pragma once

#include <functional>
#include <thread>

#include "foundation/core/singleton.h"

class VMainThreadRunner : public Singleton<VMainThreadRunner> {
 public:
  // Records the calling thread as the main thread and creates the runner of the current engine.
  static void Init();
  static void CallInMainThread(std::function<void()> action);
  static bool IsMainThread();
  static bool HasPending();

  void OnUpdate() override;
};
