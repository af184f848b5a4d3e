/*
 * Runs the start-up tasks of the current game context in the order they were added. RunQueue looks
 * at the front task once a frame: it starts a new one, removes a done one, and otherwise checks
 * how long it has been running. Progress is weight based, from the total collected by AddTask and
 * the done weight collected by Complete. When the queue is empty the all-done flag is set, and the
 * finish handlers run one frame later.
 */
#include "foundation/core/init_task.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <set>

#include "engine/core/log.h"
#include "foundation/context/game_context.h"

namespace {

struct InitTaskQueue {
  std::deque<std::shared_ptr<InitTask>> tasks;
  // Both counts are sums of weights, not numbers of tasks.
  int totalCount = 0;
  int doneCount = 0;
  // This flag and allDone are shared objects because the routine's mark and the probes may outlive
  // the queue.
  std::shared_ptr<bool> running = std::make_shared<bool>(false);
  std::shared_ptr<std::atomic<bool>> allDone = std::make_shared<std::atomic<bool>>(false);
  foundation::Signal<const std::string&> onTaskChanged;
  foundation::Signal<float> onProgress;
  foundation::Signal<> onFinish;
  std::set<std::string, std::less<>> playerWaitTags;
  std::function<double()> stallClock;
};

InitTaskQueue& Queue() { return KivSDK::GameContext::Current().Get<InitTaskQueue>(); }

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The run's steps, a friend of InitTask for its state and work.
struct InitTaskRun {
  static void Complete(InitTaskQueue& q) {
    std::shared_ptr<InitTask> task = q.tasks.front();
    q.tasks.pop_front();
    // Progress is raised before doneCount grows, since GetProgress adds this task's weight itself.
    // With weights 1 and 3, the first task reports (1 + 0) / 4 = 0.25 and the second (3 + 1) / 4 =
    // 1.
    if (q.onProgress.Count() > 0) q.onProgress.Raise(InitTask::GetProgress(1, task->weight_));
    q.doneCount += task->weight_;
  }
  // Starts the task; false when its work threw (logged), which ends the run.
  static bool Start(InitTaskQueue& q, InitTask& task) {
    q.onTaskChanged.Raise(task.tag_);
    task.state_ = InitTask::State::Doing;
    // Set before the work starts, so the work can still switch the wait off.
    if (q.playerWaitTags.contains(task.tag_)) task.waitingForPlayer_ = true;
    engine::Log::Info("[InitTask]Doing:" + task.tag_);
    try {
      // A task without a function stays in Doing until someone calls Done on it.
      if (task.initFunc_) task.initFunc_(task);
    } catch (const std::exception& e) {
      engine::Log::Error("[InitTask]task failed:" + task.tag_ + ": " + e.what());
      return false;
    } catch (...) {
      engine::Log::Error("[InitTask]task failed:" + task.tag_);
      return false;
    }
    return true;
  }
};

namespace {

engine::Routine RunQueue() {
  InitTaskQueue& q = Queue();
  if (*q.running) {
    engine::Log::Error("[InitTask]Execute refused: the queue is already running");
    co_return;
  }
  // Clears the running mark however the run ends: finished, failed, or stopped with its host.
  struct RunMark {
    std::shared_ptr<bool> running;
    ~RunMark() { *running = false; }
  } mark{q.running};
  *mark.running = true;
  q.allDone->store(false);
  q.doneCount = 0;
  if (q.onProgress.Count() > 0) q.onProgress.Raise(InitTask::GetProgress(0, 1));
  std::shared_ptr<InitTask> watched;
  double watchedSince = 0;
  bool stallReported = false;
  while (true) {
    InitTaskQueue& now = Queue();
    if (now.tasks.empty()) break;
    std::shared_ptr<InitTask> head = now.tasks.front();
    // A task marked done before its turn skips this branch and is completed without its function
    // ever running.
    if (head->GetState() == InitTask::State::Start) {
      // A failed task ends the run with the task still at the front, the all-done flag false and
      // no finish notification.
      if (!InitTaskRun::Start(now, *head)) co_return;
      // The work may have changed the queue, for example through Clear. Complete removes whatever
      // is in front, so that must still be this task.
      if (head->IsDone() && !now.tasks.empty() && now.tasks.front() == head) InitTaskRun::Complete(now);
    } else if (head->IsDone()) {
      InitTaskRun::Complete(now);
    } else {
      // The stall clock runs only while the task is not waiting for the player.
      const double realNow = now.stallClock ? now.stallClock() : WallSeconds();
      // Timing begins at the first frame that finds the task still at work after its start.
      if (watched != head) {
        watched = head;
        watchedSince = realNow;
        stallReported = false;
      } else if (head->IsWaitingForPlayer()) {
        // Moving the start along during a wait also drops the time before it: after 6 s of work
        // and a long wait, a full 10 s must pass again before the error line.
        watchedSince = realNow;
      } else if (!stallReported && realNow - watchedSince >= InitTask::kStallSeconds) {
        stallReported = true;
        engine::Log::Error("[InitTask]still running after 10 s:" + head->Tag());
      }
    }
    co_await engine::NextFrame{};
  }
  // The flag turns true one frame before the finish handlers run, and by then IsRunning already
  // answers false.
  Queue().allDone->store(true);
  co_await engine::NextFrame{};
  *mark.running = false;
  Queue().onFinish.Raise();
}

}  // namespace

std::shared_ptr<InitTask> InitTask::AddTask(InitFunc initFunc, std::string tag, int weight) {
  InitTaskQueue& q = Queue();
  q.tasks.push_back(std::make_shared<InitTask>(std::move(initFunc), std::move(tag), weight));
  // Adding during a run raises the total, so progress can fall: 2 done of 4 is 0.5, and a new
  // weight of 4 makes it 0.25.
  q.totalCount += weight;
  return q.tasks.back();
}

void InitTask::Clear() {
  InitTaskQueue& q = Queue();
  q.totalCount = 0;
  q.tasks.clear();
}

engine::Routine InitTask::Execute() { return RunQueue().Named("InitTask.Execute"); }

bool InitTask::IsRunning() { return *Queue().running; }

bool InitTask::IsAllDone() { return Queue().allDone->load(); }

std::function<bool()> InitTask::AllDoneProbe() {
  // RunQueue writes to this same flag object and never replaces it, so a probe taken early also
  // follows later runs.
  std::shared_ptr<std::atomic<bool>> flag = Queue().allDone;
  return [flag] { return flag->load(); };
}

float InitTask::GetProgress(float fraction, int weight) {
  const InitTaskQueue& q = Queue();
  if (q.totalCount == 0) return 0;
  // With weights 2 and 6, the first done and the second half way, this gives (6 * 0.5 + 2) / 8 =
  // 0.625.
  double value = (static_cast<double>(weight) * fraction + q.doneCount) / q.totalCount;
  return static_cast<float>(std::min(1.0, value));
}

int InitTask::Count() { return static_cast<int>(Queue().tasks.size()); }

void InitTask::AddPlayerWaitTag(std::string tag) { Queue().playerWaitTags.insert(std::move(tag)); }

void InitTask::SetStallClock(std::function<double()> secondsNow) { Queue().stallClock = std::move(secondsNow); }

void InitTask::SetProgress(float fraction) const {
  InitTaskQueue& q = Queue();
  if (q.onProgress.Count() > 0) q.onProgress.Raise(GetProgress(fraction, weight_));
}

InitTask::Token InitTask::SubscribeTaskChanged(std::function<void(const std::string&)> handler) {
  return Queue().onTaskChanged.Subscribe(std::move(handler));
}
void InitTask::UnsubscribeTaskChanged(Token token) { Queue().onTaskChanged.Unsubscribe(token); }
InitTask::Token InitTask::SubscribeProgress(std::function<void(float)> handler) {
  return Queue().onProgress.Subscribe(std::move(handler));
}
void InitTask::UnsubscribeProgress(Token token) { Queue().onProgress.Unsubscribe(token); }
InitTask::Token InitTask::SubscribeFinish(std::function<void()> handler) {
  return Queue().onFinish.Subscribe(std::move(handler));
}
void InitTask::UnsubscribeFinish(Token token) { Queue().onFinish.Unsubscribe(token); }
