/*
 * Drives deferred work by stepping an engine frame by frame and checks when each piece runs:
 * actions posted from other threads, repeating timers, jobs made of dependent tasks, and signal
 * callbacks. Callbacks append to local vectors or counters captured by reference, so the order and
 * the frame number of each call can be compared exactly. The timing expectations rest on a manual
 * clock on which 64 frames make one second. The signal test needs no engine and raises its signal
 * directly.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/game_object.h"
#include "foundation/core/jobs.h"
#include "foundation/core/looped_callback.h"
#include "foundation/core/main_thread_runner.h"
#include "foundation/core/signal.h"
#include "support/engine_fixture.h"

namespace {

class RunnerTest : public testing_support::EngineTest {
 protected:
  RunnerTest() {
    // Init() comes before any post, and Instance() is asked for here as well; the RunnerStart test
    // below covers the start where nobody asks for it.
    VMainThreadRunner::Init();
    VMainThreadRunner::Instance();
  }
};

TEST_F(RunnerTest, MainThreadRunsAtOnceOtherThreadsNextFrameInOrder) {
  std::vector<std::string> order;
  // The test body is on the main thread, so the action has run by the time the call returns.
  VMainThreadRunner::CallInMainThread([&] { order.push_back("now"); });
  EXPECT_EQ(order, (std::vector<std::string>{"now"}));

  std::thread worker([&] {
    VMainThreadRunner::CallInMainThread([&] { order.push_back("A"); });
    VMainThreadRunner::CallInMainThread([&] {
      order.push_back("B");
      // This nested post is made while the batch runs on the main thread, so it runs on the spot:
      // "inside B" lands before the throw and ahead of "C", which was queued earlier.
      VMainThreadRunner::CallInMainThread([&] { order.push_back("inside B"); });
      throw std::runtime_error("B failed");
    });
    VMainThreadRunner::CallInMainThread([&] { order.push_back("C"); });
  });
  // Joining first means all three posts are queued and the worker no longer touches them when the
  // vector is read.
  worker.join();
  EXPECT_EQ(order.size(), 1u) << "nothing runs before the next frame";
  EXPECT_TRUE(VMainThreadRunner::HasPending());
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"now", "A", "B", "inside B", "C"}))
      << "a failing action does not drop the rest of its batch";
  EXPECT_TRUE(log_.Contains("B failed"));
  EXPECT_FALSE(VMainThreadRunner::HasPending());
}

TEST(RunnerStart, ActionsPostedBeforeAnyoneAsksForTheRunnerStillRun) {
  engine::Engine eng;
  VMainThreadRunner::Init();  // the root does this at start-up, and no one asks for Instance()
  bool ran = false;
  // The temporary thread is joined in the same statement, so the action is already waiting when
  // the first frame is stepped.
  std::thread([&] { VMainThreadRunner::CallInMainThread([&] { ran = true; }); }).join();
  eng.StepFrames(2);
  EXPECT_TRUE(ran);
}

class TimersTest : public testing_support::EngineTest {};

TEST_F(TimersTest, RepeatTimerRunsOnRealTimeUntilItsFunctionIsDone) {
  engine::Time::SetTimeScale(0);  // paused game: real-time timers still run
  std::vector<int64_t> calls;
  // The return value decides whether the timer goes on: false asks for another round, true ends
  // it. Here the third call returns true.
  LoopedCallback* timer = VTimerManager::Instance()->ScheduleTimedCallback(1, [&] {
    calls.push_back(engine::Time::FrameCount());
    return calls.size() == 3;
  });
  engine::Ref<LoopedCallback> ref(timer);
  // 256 frames are four periods of 64, so a timer that failed to stop after frame 192 would add a
  // fourth entry at 256.
  Frames(64 * 4);
  EXPECT_EQ(calls, (std::vector<int64_t>{64, 128, 192}));
  EXPECT_FALSE(ref) << "the timer removed itself";
}

TEST_F(TimersTest, StoppingDuringTheWaitPreventsFurtherCalls) {
  int calls = 0;
  LoopedCallback* timer = VTimerManager::Instance()->ScheduleTimedCallback(1, [&] {
    ++calls;
    return false;
  });
  // The Ref turns false once the timer is gone, which a raw pointer could not show.
  engine::Ref<LoopedCallback> ref(timer);
  // The first call comes at frame 64, so frame 70 lies inside the second wait. The next 70 frames
  // reach 140 and pass frame 128, where a second call would have been due.
  Frames(70);
  timer->Stop();
  Frames(70);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref);
}

TEST_F(TimersTest, SdkTimerStartsCountingWhenItsComponentFirstRuns) {
  std::vector<int64_t> calls;
  auto* mgr = KivSDK::VTimerManager::Instance();
  KivSDK::LoopedCallback* timer = mgr->ScheduleTimedCallback(0.5f, [&] {
    calls.push_back(engine::Time::FrameCount());
    return calls.size() == 2;
  });
  EXPECT_TRUE(timer->IsRunning());
  Frames(70);
  // Half a second is 32 frames, counted from the component's first run in frame 1: 1 + 32 = 33,
  // then 33 + 32 = 65.
  EXPECT_EQ(calls, (std::vector<int64_t>{33, 65}));
  int once = 0;
  mgr->ScheduleCallback([&] { ++once; });
  Frames(3);
  EXPECT_EQ(once, 1);
}

class JobsTest : public testing_support::EngineTest {
 protected:
  JobsMgr& Mgr() { return *JobsMgr::Instance(); }
};

TEST_F(JobsTest, TasksOfADestroyedManagerFinishWithoutIt) {
  auto job = Mgr().CreateDiscreteJob("outlives its manager");
  auto a = job->CreateTask("a");
  // The list names the tasks that must be completed before "b" may run.
  auto b = job->CreateTask("b", {a});
  engine::Destroy(&Mgr().gameObject());
  // The destruction takes effect during a frame; the assertion after it makes sure the manager is
  // really gone before the tasks are done.
  Frames(1);
  ASSERT_TRUE(JobsMgr::IsDestroyed());
  a->DoTask();
  b->DoTask();  // reached the freed manager through the job
  EXPECT_EQ(job->Status(), EExecStatus::completed);
  EXPECT_TRUE(b->IsCompleted());
}

TEST_F(JobsTest, IndependentTasksCompleteTheJobInTheLastDoTask) {
  // Both orders are tried, so completion has to depend on the last open task and not on the order
  // of creation.
  for (bool reverse : {false, true}) {
    auto job = Mgr().CreateDiscreteJob("setup");
    auto a = job->CreateTask("a");
    auto b = job->CreateTask("b");
    (reverse ? b : a)->DoTask();
    EXPECT_NE(job->Status(), EExecStatus::completed);
    (reverse ? a : b)->DoTask();
    EXPECT_EQ(job->Status(), EExecStatus::completed);
    EXPECT_TRUE(a->IsCompleted());
    EXPECT_TRUE(b->IsCompleted());
  }
  // Completed jobs leave the manager's count, although the test held shared pointers to them.
  EXPECT_EQ(Mgr().JobCount(), 0);
}

TEST_F(JobsTest, DependentTaskWaitsPreparedThenFollowsInTheSameCall) {
  auto job = Mgr().CreateDiscreteJob("screen");
  std::vector<std::string> steps;
  auto build = job->CreateTask("BuildDisplayArea");
  build->onDoTask = [&](TaskEntity&) { steps.push_back("build"); };
  auto retrieve = job->CreateTask("RetrieveDisplayArea", {build});
  retrieve->onDoTask = [&](TaskEntity&) { steps.push_back("retrieve"); };
  // With "build" still open, this call marks the task as prepared and does not invoke its
  // callback. Doing "build" then runs both callbacks inside that one call.
  retrieve->DoTask();
  EXPECT_TRUE(retrieve->IsPrepared());
  EXPECT_TRUE(steps.empty());
  build->DoTask();
  EXPECT_EQ(steps, (std::vector<std::string>{"build", "retrieve"}));
  EXPECT_EQ(job->Status(), EExecStatus::completed);
  build->DoTask();  // the job is over: nothing runs again
  EXPECT_EQ(steps.size(), 2u);
}

TEST_F(JobsTest, DoingATaskTwiceWhileTheJobRunsDoesNothing) {
  auto job = Mgr().CreateDiscreteJob("j");
  int runs = 0;
  auto a = job->CreateTask("a");
  a->onDoTask = [&](TaskEntity&) { ++runs; };
  // The second task stays undone to keep the job running. Without it the first DoTask() would
  // complete the job, and the repeated call would be testing the finished-job rule instead.
  job->CreateTask("b");
  a->DoTask();
  a->DoTask();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(job->FinishedTaskCount(), 1);
  // Naming the same dependency twice is refused: no task is made, the caller gets null and a line
  // is logged.
  EXPECT_EQ(job->CreateTask("dup", {a, a}), nullptr);
  EXPECT_TRUE(log_.Contains("dup is repeatedly added"));
}

// The job pointer is taken by value, so the coroutine holds its own share across the wait. The
// frame number goes through a raw pointer that must outlive the routine.
engine::Routine WaitJob(std::shared_ptr<JobEntity> job, int64_t* doneFrame) {
  co_await job->YieldWait();
  *doneFrame = engine::Time::FrameCount();
}

TEST_F(JobsTest, YieldWaitEndsAtItsFirstStepAfterCompletion) {
  auto job = Mgr().CreateDiscreteJob("j");
  auto a = job->CreateTask("a");
  int64_t done = -1;
  auto* host = engine::GameObject::Create("h")->AddComponent<engine::Component>();
  host->StartRoutine(WaitJob(job, &done));
  Frames(3);
  EXPECT_EQ(done, -1);
  a->DoTask();
  Frames(1);
  // The task is done between frames 3 and 4, so the waiting routine notices it at its step in
  // frame 4.
  EXPECT_EQ(done, 4);
  job->CancelJob();  // already over: nothing changes
  EXPECT_TRUE(a->IsCompleted());
}

TEST(SignalTest, SubscribersMayLeaveDuringTheRaiseAndByOwnerKey) {
  foundation::Signal<int> signal;
  std::vector<int> heard;
  int owner = 0;
  // The callback captures the token by reference, so it sees the value assigned after Subscribe()
  // has returned.
  foundation::Signal<int>::Token self = 0;
  self = signal.Subscribe([&](int v) {
    heard.push_back(v);
    signal.Unsubscribe(self);
  });
  signal.Subscribe([&](int v) { heard.push_back(v * 10); }, &owner, 1);
  signal.Raise(1);
  signal.Raise(2);
  signal.Unsubscribe(&owner, 1);
  signal.Raise(3);
  // Raise(1) reaches both subscribers, giving 1 and 10, and the first one leaves during it.
  // Raise(2) reaches the second one, giving 20. Raise(3) finds nobody, because the owner and key
  // pair was removed before it.
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 20}));
  EXPECT_EQ(signal.Count(), 0);
}

}  // namespace
