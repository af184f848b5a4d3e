/*
 * Steps the static InitTask queue through counted frames and checks in which frame each notice,
 * piece of work and progress report happens. The fixture subscribes to the queue's notices and
 * writes them down as "what@frame", while a test adds tasks, starts InitTask::Execute as a routine
 * and moves time on with Frames(). Expected lists therefore check order and timing together, and a
 * change that shifts the queue by one frame breaks them. The clock makes 64 frames a second, which
 * is where factors such as 64 * 10 come from.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/core/init_task.h"
#include "foundation/core/routine_manager.h"
#include "support/engine_fixture.h"

namespace {

// Records, per frame, what the queue told its subscribers and what work ran.
class InitTaskTest : public testing_support::EngineTest {
 protected:
  // Subscribes before a test body adds its first task, so even a notice sent inside the Run() call
  // is recorded.
  InitTaskTest() {
    host_ = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    InitTask::SubscribeTaskChanged([this](const std::string& tag) { Note("changed:" + tag); });
    InitTask::SubscribeProgress([this](float p) { progress_.push_back(p); });
    InitTask::SubscribeFinish([this] { Note("finish"); });
  }
  int64_t Frame() const { return engine::Time::FrameCount(); }
  void Note(const std::string& what) { events_.push_back(what + "@" + std::to_string(Frame())); }
  // The work calls Done() before it returns, so the task is finished within its own start. The tag
  // is captured by value because the function runs long after Sync() has returned.
  InitTask::InitFunc Sync(const std::string& tag) {
    return [this, tag](InitTask& t) {
      Note("work:" + tag);
      t.Done();
    };
  }
  // The routine runs up to its first pause inside this call: a run started in frame 1 has already
  // noted "changed:A@1" and "work:A@1" when Run() returns.
  engine::RoutineHandle Run() { return host_->StartRoutine(InitTask::Execute()); }
  // The stall check reads real time; these cases let it run with the frames instead.
  static void StallClockOnFrames() {
    InitTask::SetStallClock([] { return engine::Time::UnscaledTime(); });
  }

  engine::Component* host_ = nullptr;
  std::vector<std::string> events_;
  std::vector<float> progress_;
};

// IsAllDone() and IsRunning() are separate answers: with nothing queued the first is true at once,
// while the routine still needs a frame to send finish.
TEST_F(InitTaskTest, EmptyQueueIsAllDoneAtOnceAndFinishesOneFrameLater) {
  Frames(1);
  Run();
  EXPECT_TRUE(InitTask::IsAllDone());
  EXPECT_TRUE(InitTask::IsRunning());
  Frames(1);
  EXPECT_EQ(events_, std::vector<std::string>{"finish@2"});
  EXPECT_FALSE(InitTask::IsRunning());
  ASSERT_EQ(progress_.size(), 1u);
  EXPECT_EQ(progress_[0], 0) << "a total of 0 answers 0, not a division by zero";
}

// The weights 1, 2 and 1 add up to 4, so the reports are 0, 1/4, 3/4 and 4/4. A Done() counts only
// in the following frame: C works in frame 3, IsAllDone() turns true in frame 4 and finish follows
// in frame 5.
TEST_F(InitTaskTest, SynchronousTasksRunOneAFrame) {
  Frames(1);
  InitTask::AddTask(Sync("A"), "A", 1);
  InitTask::AddTask(Sync("B"), "B", 2);
  InitTask::AddTask(Sync("C"), "C", 1);
  Run();
  EXPECT_FALSE(InitTask::IsAllDone());
  Frames(2);
  EXPECT_FALSE(InitTask::IsAllDone());
  Frames(1);
  EXPECT_TRUE(InitTask::IsAllDone());
  Frames(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"changed:A@1", "work:A@1", "changed:B@2", "work:B@2", "changed:C@3",
                                               "work:C@3", "finish@5"}));
  EXPECT_EQ(progress_, (std::vector<float>{0, 0.25f, 0.75f, 1}));
  EXPECT_TRUE(log_.Contains("[InitTask]Doing:B"));
}

TEST_F(InitTaskTest, LateDoneAndDoneBeforeItsTurn) {
  Frames(1);
  InitTask* waiting = nullptr;
  InitTask::AddTask(
      [&](InitTask& t) {
        // Keeps the address of the queue's own task, so the task has to stay alive while it is
        // Doing.
        waiting = &t;
        Note("work:late");
      },
      "late", 1);
  InitTask::AddTask(Sync("early"), "early", 1)->Done();
  InitTask::AddTask(Sync("next"), "next", 1);
  Run();
  Frames(2);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->GetState(), InitTask::State::Doing);
  // Done() arrives in frame 3. "next" then works in frame 6 and finish comes in frame 8, the same
  // two frames after the last work as in a run of synchronous tasks.
  waiting->Done();  // from a callback two frames after its start
  Frames(5);
  // "early" was marked done before its turn: completed without work or notice, one frame later.
  EXPECT_EQ(events_, (std::vector<std::string>{"changed:late@1", "work:late@1", "changed:next@6", "work:next@6",
                                               "finish@8"}));
}

TEST_F(InitTaskTest, ClearAndRerunStartsProgressFromZero) {
  Frames(1);
  InitTask::AddTask(Sync("A"), "A", 3);
  Run();
  // The first run sends finish in frame 3, so in frame 4 it is over before Clear() empties the
  // queue.
  Frames(3);
  InitTask::Clear();
  EXPECT_EQ(InitTask::GetProgress(1, 1), 0);
  InitTask::AddTask(Sync("B"), "B", 1);
  InitTask::AddTask(Sync("C"), "C", 1);
  events_.clear();
  progress_.clear();
  Run();
  Frames(3);
  // A's weight of 3 must be gone: B and C weigh 1 each, giving 0, 1/2 and 1. The handlers stay
  // subscribed across Clear(), otherwise both lists would be empty here.
  EXPECT_EQ(progress_, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(events_, (std::vector<std::string>{"changed:B@4", "work:B@4", "changed:C@5", "work:C@5", "finish@7"}));
}

TEST_F(InitTaskTest, SecondExecuteDuringARunIsRefused) {
  Frames(1);
  // Work that returns without calling Done() keeps its task in Doing, so the first run is still
  // active when the second is asked for.
  InitTask::AddTask([](InitTask&) {}, "never", 1);
  Run();
  Run();
  EXPECT_TRUE(log_.Contains("[InitTask]Execute refused"));
  Frames(3);
  EXPECT_EQ(events_, std::vector<std::string>{"changed:never@1"}) << "the task is not started twice";
}

// The changed notice goes out before the work, so it is recorded although the work throws. After
// that "after" is not started and finish is not sent; a failed run shows as neither all done nor
// running.
TEST_F(InitTaskTest, ThrowingTaskEndsTheRunNamingItsTag) {
  Frames(1);
  InitTask::AddTask([](InitTask&) { throw std::runtime_error("boom"); }, "broken", 1);
  InitTask::AddTask(Sync("after"), "after", 1);
  Run();
  Frames(5);
  EXPECT_TRUE(log_.Contains("[InitTask]task failed:broken: boom"));
  EXPECT_FALSE(InitTask::IsAllDone());
  EXPECT_FALSE(InitTask::IsRunning());
  EXPECT_EQ(events_, std::vector<std::string>{"changed:broken@1"});
}

TEST_F(InitTaskTest, StalledTaskHoldsTheQueueAndIsNamedOnce) {
  StallClockOnFrames();
  Frames(1);
  InitTask::AddTask([](InitTask&) {}, "stuck", 1);
  Run();
  // 644 frames are a little over 10 s. The 704 frames that follow add another 11 s, enough to
  // expose a report that repeats every 10 s.
  Frames(64 * 10 + 4);
  EXPECT_EQ(log_.Count("[InitTask]still running after 10 s:stuck"), 1);
  Frames(64 * 11);
  EXPECT_EQ(log_.Count("[InitTask]still running after 10 s:stuck"), 1);
  EXPECT_FALSE(InitTask::IsAllDone());
}

// StallClockOnFrames() is left out on purpose: 1280 frames are 20 s of stepped time, but they pass
// in far less than 10 s of real time.
TEST_F(InitTaskTest, StallIsMeasuredInRealTimeNotInSteppedFrames) {
  // A load on a worker takes real time while a stepped clock may run far ahead of it.
  Frames(1);
  InitTask::AddTask([](InitTask&) {}, "load map", 1);
  Run();
  Frames(64 * 20);
  EXPECT_EQ(log_.Count("still running after 10 s"), 0);
  EXPECT_FALSE(InitTask::IsAllDone()) << "the task still holds the queue";
}

TEST_F(InitTaskTest, TaskWaitingForThePlayerIsNotStalled) {
  struct Case {
    const char* name;
    bool byTag;         // marked through its tag rather than by its work
    bool waitEnds;      // the player answers after 20 s but the task then hangs
  };
  for (const Case& c : {Case{"marked by its work", false, false}, Case{"marked by its tag", true, false},
                        Case{"hangs after the player's answer", false, true}}) {
    SCOPED_TRACE(c.name);
    // Each case starts the engine afresh, so it sets the stall clock again and makes its own host
    // instead of using host_.
    Restart();
    StallClockOnFrames();
    log_.Clear();
    Frames(1);
    engine::Component* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    // The tag is registered before the task is added and started, and the work then leaves the
    // marking to it.
    if (c.byTag) InitTask::AddPlayerWaitTag("box");
    std::shared_ptr<InitTask> task = InitTask::AddTask(
        [&c](InitTask& t) {
          if (!c.byTag) t.WaitForPlayer(true);
        },
        "box", 1);
    host->StartRoutine(InitTask::Execute());
    Frames(64 * 20);
    EXPECT_EQ(log_.Count("still running after 10 s"), 0) << "20 s waiting for a tap is no stall";
    if (!c.waitEnds) {
      // Done() ends a task that is still waiting for the player; WaitForPlayer(false) is not
      // needed first.
      task->Done();
      Frames(3);
      EXPECT_TRUE(InitTask::IsAllDone());
      continue;
    }
    task->WaitForPlayer(false);
    // By now 29 s have passed since the start but only 9 s since the answer. The next 2 s bring it
    // to 11 s and past the limit.
    Frames(64 * 9);
    EXPECT_EQ(log_.Count("still running after 10 s"), 0) << "the stall clock starts at the answer";
    Frames(64 * 2);
    EXPECT_EQ(log_.Count("[InitTask]still running after 10 s:box"), 1);
  }
}

TEST_F(InitTaskTest, FinishHandlerMayUnsubscribeItself) {
  Frames(1);
  int heard = 0;
  // Declared ahead of the subscription because the handler captures it by reference and reads it
  // only when finish is sent, after the assignment.
  InitTask::Token token = 0;
  token = InitTask::SubscribeFinish([&] {
    ++heard;
    InitTask::UnsubscribeFinish(token);
  });
  Run();
  Frames(2);
  Run();
  Frames(2);
  EXPECT_EQ(heard, 1);
  // The fixture's own handler hears both finishes, so removing one handler while the notice is
  // being sent does not cost the others theirs.
  EXPECT_EQ(events_, (std::vector<std::string>{"finish@2", "finish@4"}));
}

TEST_F(InitTaskTest, FrameSteppedFakeProgressOnGameTime) {
  Frames(1);
  std::vector<float> seen;
  bool done = false;
  RoutineManager::FakeProgress(0.5f, [&](float p) { seen.push_back(p); }, [&] { return done; });
  Frames(16);
  // One report comes at the start and one in each of 16 frames. Those frames are 0.25 s of the 0.5
  // s, hence the value 0.5.
  ASSERT_EQ(seen.size(), 17u);
  EXPECT_FLOAT_EQ(seen[16], 0.5f);
  done = true;
  Frames(1);
  EXPECT_EQ(seen.back(), 1);
  Frames(40);
  EXPECT_EQ(seen.size(), 18u);

  seen.clear();
  RoutineManager::FakeProgress(0.25f, [&](float p) { seen.push_back(p); }, [] { return false; });
  // 0.25 s are 16 frames: one report at the start, 15 more while time is left, and none in the
  // frame where it runs out.
  Frames(40);
  ASSERT_EQ(seen.size(), 16u) << "ends without a report when the time runs out";
  EXPECT_LT(seen.back(), 1);
}

}  // namespace
