// RoutineManager: the global routine host, for work that must outlive the screen that started it.
// RoutineExtensions start everything on it; reach screens from such routines through Ref<T> only.
#pragma once

#include <functional>
#include <vector>

#include "engine/routine/routine.h"
#include "foundation/core/singleton.h"

class RoutineManager : public Singleton<RoutineManager> {};

namespace RoutineExtensions {

using TaskList = std::vector<engine::Routine>;

// Waits `delay` seconds when above 0, runs `routine` to its end nested, then the callback. A routine
// that fails ends the sequence without the callback.
engine::RoutineHandle Execute(engine::Routine routine, std::function<void()> callback = nullptr, float delay = 0);
// Runs the routines one after another, each to its end, then the callback.
engine::RoutineHandle Execute(TaskList list, std::function<void()> callback = nullptr);
TaskList CreateTaskList();
// The callback after `delay` seconds (exactly 0 or negative: the next frame); none without a callback.
engine::RoutineHandle DoDelay(std::function<void()> callback, float delay);
// Tests the condition once per frame and runs the callback when it holds.
engine::RoutineHandle DoUntil(std::function<void()> callback, std::function<bool()> condition);
void Stop(const engine::RoutineHandle& handle);

}  // namespace RoutineExtensions
