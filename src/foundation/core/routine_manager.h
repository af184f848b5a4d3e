// RoutineManager: the global routine host, for work that must outlive the screen that started it.
// RoutineExtensions start everything on it; reach screens from such routines through Ref<T> only.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/routine/routine.h"
#include "foundation/core/singleton.h"

class RoutineManager : public Singleton<RoutineManager> {
 public:
  using ProgressFunc = std::function<void(float)>;
  using DoneFunc = std::function<bool()>;
  using SleepFunc = std::function<void(std::chrono::milliseconds)>;

  // Loading bar
  // Starts the bar worker on its own thread and returns at once: onProgress(0), then every 10 ms
  // min(elapsed / duration, 0.99) until `duration` runs out, or 1 as soon as isDone() answers true.
  // onProgress runs on the worker thread; its receiver hands the value to the main thread itself.
  // The worker is stopped and joined when the manager goes (at quit).
  static void FakeProgressThread(float duration, ProgressFunc onProgress, DoneFunc isDone);
  // The frame-stepped form on game time, started on the manager.
  static engine::RoutineHandle FakeProgress(float duration, ProgressFunc onProgress, DoneFunc isDone);
  static engine::Routine DoFakeProgress(float duration, ProgressFunc onProgress, DoneFunc isDone);
  // The worker's sleep (tests step it by hand); the real one sleeps the thread.
  void SetWorkerSleep(SleepFunc sleep) { workerSleep = std::move(sleep); }
  // Waits until every bar worker has ended on its own.
  void WaitForWorkers() { JoinWorkers(false); }

  ~RoutineManager() override;
  void OnDestroyed() override;

 private:
  void JoinWorkers(bool stopFirst);

  SleepFunc workerSleep;
  std::shared_ptr<std::atomic<bool>> stopWorkers = std::make_shared<std::atomic<bool>>(false);
  std::vector<std::thread> workers;
};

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
