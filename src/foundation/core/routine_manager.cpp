/*
 * Starts free-standing routines on the RoutineManager, so callers need no component of their own.
 * Each public function wraps its work in a small coroutine, names it and passes it to
 * StartOnManager. The coroutines take their arguments by value, which keeps callbacks and routines
 * alive across the waits.
 */
#include "foundation/core/routine_manager.h"

namespace RoutineExtensions {
namespace {

engine::RoutineHandle StartOnManager(engine::Routine routine) {
  RoutineManager* host = RoutineManager::Instance();
  // Without a manager the routine is not started and the caller gets an empty handle.
  return host ? host->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

engine::Routine RunOne(engine::Routine routine, std::function<void()> callback, float delay) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  co_await std::move(routine);
  if (callback) callback();
}

engine::Routine RunList(TaskList list, std::function<void()> callback) {
  // Routines run strictly one after another; an empty list goes straight to the callback.
  for (engine::Routine& r : list) co_await std::move(r);
  if (callback) callback();
}

engine::Routine RunDelayed(std::function<void()> callback, float delay) {
  // Even with delay 0 the callback waits a frame, so it does not run in the first step.
  if (delay > 0) co_await engine::WaitSeconds{delay};
  else co_await engine::NextFrame{};
  callback();
}

engine::Routine RunUntil(std::function<void()> callback, std::function<bool()> condition) {
  // The condition is first asked after one frame, then once per frame until it holds.
  co_await engine::NextFrame{};
  while (!condition()) co_await engine::NextFrame{};
  callback();
}

}  // namespace

engine::RoutineHandle Execute(engine::Routine routine, std::function<void()> callback, float delay) {
  // The name is read before the routine is moved into RunOne, as a moved-from routine may have
  // lost it.
  std::string name = routine.Name().empty() ? "Execute" : routine.Name();
  return StartOnManager(RunOne(std::move(routine), std::move(callback), delay).Named(std::move(name)));
}

engine::RoutineHandle Execute(TaskList list, std::function<void()> callback) {
  return StartOnManager(RunList(std::move(list), std::move(callback)).Named("ExecuteList"));
}

TaskList CreateTaskList() { return {}; }

engine::RoutineHandle DoDelay(std::function<void()> callback, float delay) {
  // RunDelayed calls the callback unchecked, and calling an empty std::function throws, so an
  // empty one is turned away here.
  if (!callback) return {};
  return StartOnManager(RunDelayed(std::move(callback), delay).Named("DoDelay"));
}

engine::RoutineHandle DoUntil(std::function<void()> callback, std::function<bool()> condition) {
  if (!callback || !condition) return {};
  return StartOnManager(RunUntil(std::move(callback), std::move(condition)).Named("DoUntil"));
}

void Stop(const engine::RoutineHandle& handle) { handle.Stop(); }

}  // namespace RoutineExtensions
