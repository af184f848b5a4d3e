// The loading-bar worker of RoutineManager and its frame-stepped form.
#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/core/routine_manager.h"

namespace {

// Reports 0 first, then one step per 10 ms sleep. Only isDone brings the bar to 1; a stop or an
// elapsed duration ends it where it stands. With duration 2, x is 0.5 after 50 steps and the bar
// shows 0.25.
void RunBar(float duration, const RoutineManager::ProgressFunc& onProgress, const RoutineManager::DoneFunc& isDone,
            const RoutineManager::SleepFunc& sleep, const std::atomic<bool>& stop) {
  onProgress(0);
  if (duration <= 0) return;
  float x = 0;
  do {
    if (stop.load()) return;
    if (isDone()) {
      onProgress(1);
      return;
    }
    sleep(std::chrono::milliseconds(10));
    x += 0.01f;
    // The cap keeps the bar short of full while isDone has not yet answered true.
    onProgress(std::min(x / duration, 0.99f));
  } while (x < duration);
}

}  // namespace

void RoutineManager::FakeProgressThread(float duration, ProgressFunc onProgress, DoneFunc isDone) {
  RoutineManager* host = Instance();
  if (!host || !onProgress || !isDone) {
    engine::Log::Error("[RoutineManager]FakeProgressThread: no host or no callbacks");
    return;
  }
  SleepFunc sleep = host->workerSleep ? host->workerSleep
                                      : SleepFunc([](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); });
  // The worker shares the flag that was current at its start, because JoinWorkers later puts a new
  // one in its place.
  std::shared_ptr<std::atomic<bool>> stop = host->stopWorkers;
  host->workers.emplace_back([duration, onProgress = std::move(onProgress), isDone = std::move(isDone),
                              sleep = std::move(sleep), stop] {
    // An exception that leaves a thread's function terminates the whole process, so both handlers
    // end in a log line.
    try {
      RunBar(duration, onProgress, isDone, sleep, *stop);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[RoutineManager]loading bar worker failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("[RoutineManager]loading bar worker failed");
    }
  });
}

engine::RoutineHandle RoutineManager::FakeProgress(float duration, ProgressFunc onProgress, DoneFunc isDone) {
  RoutineManager* host = Instance();
  if (!host) return {};
  return host->StartRoutine(DoFakeProgress(duration, std::move(onProgress), std::move(isDone)));
}

engine::Routine RoutineManager::DoFakeProgress(float duration, ProgressFunc onProgress, DoneFunc isDone) {
  // Progress follows game time here, not counted sleeps. With a duration of 0 or less the loop is
  // never entered and no callback runs.
  const double start = engine::Time::GameTime();
  while (engine::Time::GameTime() - start < duration) {
    if (isDone && isDone()) {
      if (onProgress) onProgress(1);
      co_return;
    }
    if (onProgress) onProgress(static_cast<float>((engine::Time::GameTime() - start) / duration));
    co_await engine::NextFrame{};
  }
}

// With stopFirst false this blocks until each bar ends by itself. With true, a worker notices the
// flag at its next step, after the sleep it is in.
void RoutineManager::JoinWorkers(bool stopFirst) {
  if (stopFirst) stopWorkers->store(true);
  for (std::thread& t : workers)
    if (t.joinable()) t.join();
  workers.clear();
  // The old flag may stay true for good, so workers started later need a fresh one or they would
  // quit at once.
  stopWorkers = std::make_shared<std::atomic<bool>>(false);
}

void RoutineManager::OnDestroyed() {
  JoinWorkers(true);
  Singleton<RoutineManager>::OnDestroyed();
}

// Destroying a joinable std::thread terminates the process. After OnDestroyed the list is empty
// and this second join does nothing.
RoutineManager::~RoutineManager() { JoinWorkers(true); }
