/*
 * Resumes coroutines whenever the thing they wait for has come. Start wraps a coroutine in a
 * shared state, lists it with its host and with the scheduler, and runs it to its first wait; from
 * then on Tick tests the wait of each unfinished state and resumes those that are ready. Endings
 * lead to Kill, which destroys the coroutine's frames but leaves the state listed until the sweep
 * that closes Tick. A running coroutine cannot be destroyed, so a stop asked for during its own
 * resume is only flagged, and Resume carries it out at the next suspension.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
thread_local RoutineState* currentState = nullptr;

const char* WaitName(WaitKind k) {
  switch (k) {
    case WaitKind::None: return "ready";
    case WaitKind::NextFrame: return "next frame";
    case WaitKind::GameTime: return "game seconds";
    case WaitKind::RealTime: return "real seconds";
    case WaitKind::Condition: return "condition";
    case WaitKind::Operation: return "operation";
    case WaitKind::Routine: return "routine";
  }
  return "?";
}

// `error` must not be null, since rethrowing a null exception_ptr is undefined. Finish tests it
// first, and Tick calls this from inside a catch block.
std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

RoutineState* RoutineScheduler::Current() { return currentState; }

RoutineScheduler::RoutineScheduler(const FrameTime& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* host) {
  if (!routine.Valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->id = nextId_++;
  state->name = routine.Name().empty() ? "routine" : routine.Name();
  state->root = routine.Release();
  state->root.promise().state = state.get();
  state->leaf = state->root;
  state->host = host;
  state->hostRef = host;
  state->time = &time_;
  if (host) host->routines_.push_back(state.get());
  // Listed before the first resume, so a StopAll called by the routine's own first steps finds it
  // too. The routine may even end in that resume; the caller then gets a handle to a finished
  // state.
  states_.push_back(state);
  RoutineHandle handle(state);
  Resume(*state);
  return handle;
}

bool RoutineScheduler::IsReady(RoutineState& s) {
  switch (s.wait) {
    case WaitKind::None: return true;
    // The comparison is strict: a wait with waitFrame 10 passes at frame 11 at the earliest. The
    // timed waits test this as well, so a wait of zero seconds still costs a frame.
    case WaitKind::NextFrame: return time_.frameCount > s.waitFrame;
    case WaitKind::GameTime: return time_.frameCount > s.waitFrame && time_.gameTime >= s.waitUntil;
    case WaitKind::RealTime: return time_.frameCount > s.waitFrame && time_.sinceStartup >= s.waitUntil;
    case WaitKind::Condition: return s.condition();
    case WaitKind::Operation: return s.operation == nullptr || s.operation->IsDone();
    // An expired target has been swept and so counts as finished. A waiter listed after its target
    // can go on in the same phase the target ends in; one listed before it goes on at the next
    // Tick.
    case WaitKind::Routine: {
      auto target = s.awaited.lock();
      return !target || target->finished;
    }
  }
  return true;
}

void RoutineScheduler::Resume(RoutineState& s) {
  // The old wait is cleared before the resume, not after, because the coroutine sets its next wait
  // while it runs.
  s.wait = WaitKind::None;
  s.condition = nullptr;
  s.running = true;
  // Resumes nest when a routine starts another one, so the outer routine is put back afterwards
  // instead of null.
  RoutineState* outer = std::exchange(currentState, &s);
  s.leaf.resume();
  currentState = outer;
  s.running = false;
  // A routine that reaches its end goes to Finish even if a stop was requested meanwhile, so its
  // exception is still logged.
  if (s.root.done()) {
    Finish(s);
  } else if (s.stopRequested) {
    Kill(s);
  }
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.root.promise().error) {
    s.failed = true;
    Log::Error("[Routine] " + s.name + " ended by an exception: " + ErrorText(s.root.promise().error));
  }
  Kill(s);
}

void RoutineScheduler::Kill(RoutineState& s) {
  if (s.finished) return;
  // Set before the frames are destroyed: destructors of the coroutine's locals run in there, and a
  // Stop they make on this routine must return at once.
  s.finished = true;
  DetachFromHost(s);
  // Destroying the root frame destroys the nested frames it awaits, with their locals.
  auto root = std::exchange(s.root, {});
  s.leaf = {};
  s.condition = nullptr;
  if (root) root.destroy();
  ++finishedSinceSweep_;  // swept at the end of the next routine phase
}

void RoutineScheduler::DetachFromHost(RoutineState& s) {
  if (!s.host) return;
  // `host` is a raw pointer and is followed only while `hostRef` still finds the object alive.
  if (s.hostRef) {
    auto& list = s.host->routines_;
    auto it = std::find(list.begin(), list.end(), &s);
    if (it != list.end()) list.erase(it);
  }
  s.host = nullptr;
}

void RoutineScheduler::Stop(RoutineState& s) {
  if (s.finished) return;
  if (s.running) {
    s.stopRequested = true;  // killed as soon as it suspends
    return;
  }
  Kill(s);
}

void RoutineScheduler::StopAllOn(Component& host) {
  // A copy, because Kill removes each state from host.routines_ while this loop runs. The states
  // themselves stay in states_ until the sweep.
  std::vector<RoutineState*> list = host.routines_;
  for (RoutineState* s : list) Stop(*s);
}

void RoutineScheduler::StopAll() {
  // The size is read again on each pass, so routines started by destructors during the loop are
  // stopped too. `keep` holds the state through its own Kill.
  for (size_t i = 0; i < states_.size(); ++i) {
    auto keep = states_[i];
    if (!keep->running) Kill(*keep);
    else keep->stopRequested = true;
  }
}

void RoutineScheduler::Tick() {
  // Fixed before the loop: with 3 states and a fourth started by the second, the loop still ends
  // after index 2.
  size_t n = states_.size();
  for (size_t i = 0; i < n; ++i) {
    // States leave states_ only in the sweep below, so the pointer stays valid while routines started
    // by this resume grow the list.
    RoutineState* s = states_[i].get();
    if (s->finished || s->running) continue;
    if (s->host && !s->hostRef) {  // host freed without stopping it: cannot happen through the scene
      Kill(*s);
      continue;
    }
    bool ready;
    // A condition is caller's code and may throw. Catching here ends that one routine and lets the
    // rest of the phase go on.
    try {
      ready = IsReady(*s);
    } catch (...) {
      Log::Error("[Routine] " + s->name + " ended: its wait threw: " + ErrorText(std::current_exception()));
      Kill(*s);
      continue;
    }
    if (ready) Resume(*s);
  }
  if (finishedSinceSweep_ > 0) {
    std::erase_if(states_, [](const auto& p) { return p->finished; });
    finishedSinceSweep_ = 0;
  }
}

int RoutineScheduler::RunningCount() const {
  int n = 0;
  for (const auto& s : states_)
    if (!s->finished) ++n;
  return n;
}

std::string RoutineScheduler::Dump() const {
  std::ostringstream out;
  for (const auto& s : states_) {
    if (s->finished) continue;
    out << "#" << s->id << " " << s->name << " on "
        << (s->hostRef ? s->hostRef->gameObject().Path() : std::string("<global>")) << " waits for "
        << WaitName(s->wait);
    if (s->wait == WaitKind::Routine)
      if (auto t = s->awaited.lock()) out << " #" << t->id << " " << t->name;
    out << "\n";
  }
  return out.str();
}

}  // namespace engine
