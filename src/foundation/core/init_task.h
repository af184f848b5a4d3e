// InitTask: the one queue of named, weighted start-up tasks, run one after another over frames by
// the routine Execute() returns. A task does its work when the queue reaches it and calls Done() at
// once or later; the queue never runs two tasks at a time. The queue and its notifications belong to
// the main thread and to the current run (a new engine starts with an empty queue); only the
// all-done flag may be read from another thread, through AllDoneProbe().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "foundation/core/signal.h"

class InitTask : public std::enable_shared_from_this<InitTask> {
 public:
  enum class State { Start = 0, Doing = 1, Done = 2 };
  using InitFunc = std::function<void(InitTask&)>;
  using Token = foundation::Signal<>::Token;

  // Queue
  // The task is handed back so a caller may mark it done before its turn.
  static std::shared_ptr<InitTask> AddTask(InitFunc initFunc, std::string tag, int weight);
  // Empties the queue and the weight total; the done count, the all-done flag and subscriptions stay.
  static void Clear();
  // The routine that runs the queue, one step a frame; start it on a component. A second run started
  // while one goes on is refused (logged) and ends at once: two runs would interleave their tasks.
  static engine::Routine Execute();
  static bool IsRunning();
  static bool IsAllDone();
  // A reader of the all-done flag that stays valid on any thread, also after the run is gone.
  static std::function<bool()> AllDoneProbe();
  // min(1, (weight * fraction + done) / total); 0 while the total is 0.
  static float GetProgress(float fraction, int weight);
  static int Count();
  // Tasks of this tag wait for the player from the moment their work starts (a box that opens on a
  // tap): for a queue filled by code that does not mark its tasks itself.
  static void AddPlayerWaitTag(std::string tag);

  // Notifications (subscribers are called over a copy, so a handler may unsubscribe itself)
  static Token SubscribeTaskChanged(std::function<void(const std::string&)> handler);
  static void UnsubscribeTaskChanged(Token token);
  static Token SubscribeProgress(std::function<void(float)> handler);
  static void UnsubscribeProgress(Token token);
  static Token SubscribeFinish(std::function<void()> handler);
  static void UnsubscribeFinish(Token token);

  // One task
  InitTask(InitFunc initFunc, std::string tag, int weight)
      : initFunc_(std::move(initFunc)), tag_(std::move(tag)), weight_(weight) {}
  void Done() { state_ = State::Done; }
  // While a task waits for the player (a dialog that closes on a tap) it is not stalled, however
  // long the player takes; the stall clock starts again when the wait ends.
  void WaitForPlayer(bool waiting) { waitingForPlayer_ = waiting; }
  bool IsWaitingForPlayer() const { return waitingForPlayer_; }
  bool IsDone() const { return state_ == State::Done; }
  // Reports this task's share of the run to the progress subscribers; a progress callback for long work.
  void SetProgress(float fraction) const;
  State GetState() const { return state_; }
  const std::string& Tag() const { return tag_; }
  int Weight() const { return weight_; }

  // A task still doing its work after this many seconds of real time, not counting its waits for the
  // player, is named in one error line. Real time is wall time, not the frame clock: on a stepped
  // clock a worker's load would look stalled after a few hundred quick frames.
  static constexpr double kStallSeconds = 10;
  // The clock the stall check reads, in seconds (tests step it by hand); the real one is the steady clock.
  static void SetStallClock(std::function<double()> secondsNow);

 private:
  friend struct InitTaskRun;
  InitFunc initFunc_;
  std::string tag_;
  int weight_ = 0;
  State state_ = State::Start;
  bool waitingForPlayer_ = false;
};
