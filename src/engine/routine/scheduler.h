// The scheduler that owns every running routine and resumes them in the frame's routine phase.
// Routines are resumed in start order; one that starts during the phase waits for the next frame's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

struct FrameTime;

enum class WaitKind { None, NextFrame, GameTime, RealTime, Condition, Operation, Routine };

struct RoutineState {
  uint64_t id = 0;
  std::string name;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost suspended frame
  Component* host = nullptr;     // null for routines with no host
  Ref<Component> hostRef;
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;
  double waitUntil = 0;
  std::function<bool()> condition;
  Waitable* operation = nullptr;
  std::weak_ptr<RoutineState> awaited;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  bool failed = false;
  const FrameTime* time = nullptr;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` on `host` (may be null) and runs it at once up to its first wait.
  RoutineHandle Start(Routine routine, Component* host);
  void Stop(RoutineState& state);
  void StopAllOn(Component& host);
  void StopAll();

  // The frame's routine phase.
  void Tick();

  int RunningCount() const;
  // One line per running routine: id, name, host path and what it waits on.
  std::string Dump() const;

  // The state of the routine being resumed right now (null outside a resume).
  static RoutineState* Current();

 private:
  bool IsReady(RoutineState& s);
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  void Kill(RoutineState& s);
  void DetachFromHost(RoutineState& s);

  const FrameTime& time_;
  std::vector<std::shared_ptr<RoutineState>> states_;
  uint64_t nextId_ = 1;
  int finishedSinceSweep_ = 0;
};

}  // namespace engine
