/*
 * Passes work to the main thread through one process-wide state: a locked list of actions and an
 * atomic flag that lets the frame update skip the lock when nothing waits. CallInMainThread runs
 * or queues an action, and OnUpdate takes the whole list and runs it unlocked.
 */
#include "foundation/core/main_thread_runner.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {
// Lives for the whole process: a worker may still post while the game shuts down.
struct RunnerState {
  // The default id matches no running thread, so until Init records one, calls from every thread
  // are queued.
  std::atomic<std::thread::id> mainThread{};
  std::mutex lock;
  std::vector<std::function<void()>> pendingActionList;
  std::vector<std::function<void()>> copyActionList;
  std::atomic<bool> isNoActionsPending{true};
};
RunnerState& State() {
  static RunnerState* state = new RunnerState();
  return *state;
}
}  // namespace

// Creates the runner too, so actions posted from other threads before anyone asks for Instance() run.
void VMainThreadRunner::Init() {
  State().mainThread = std::this_thread::get_id();
  if (engine::Engine::TryCurrent()) Instance();
}

bool VMainThreadRunner::IsMainThread() { return State().mainThread.load() == std::this_thread::get_id(); }

bool VMainThreadRunner::HasPending() { return !State().isNoActionsPending.load(std::memory_order_acquire); }

void VMainThreadRunner::CallInMainThread(std::function<void()> action) {
  if (!action) return;
  if (IsMainThread()) {
    action();
    return;
  }
  RunnerState& s = State();
  std::lock_guard guard(s.lock);
  s.pendingActionList.push_back(std::move(action));
  s.isNoActionsPending.store(false, std::memory_order_release);
}

void VMainThreadRunner::OnUpdate() {
  RunnerState& s = State();
  if (s.isNoActionsPending.load(std::memory_order_acquire)) return;
  s.copyActionList.clear();
  {
    std::lock_guard guard(s.lock);
    // The swap and the flag reset share one lock with posting. Were the flag reset outside it, a
    // post made in between could be left queued with the flag saying nothing waits.
    s.copyActionList.swap(s.pendingActionList);
    s.isNoActionsPending.store(true, std::memory_order_release);
  }
  // The batch is local, so actions queued while it runs go to the pending list and wait for the
  // next update.
  std::vector<std::function<void()>> batch = std::move(s.copyActionList);
  s.copyActionList.clear();
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[VMainThreadRunner] action failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("[VMainThreadRunner] action failed");
    }
  }
}
