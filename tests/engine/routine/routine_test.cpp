/*
 * Small coroutines are started on a host component and write what they see, such as frame numbers,
 * step counts or log lines, through pointers into the test's locals. The test then advances the
 * engine by an exact number of frames and checks what was written. A routine runs up to its first
 * wait inside StartRoutine, so counts include that step as well as one for each later frame. Most
 * of the expected numbers therefore depend on how many frames ran before the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/routine/scheduler.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Routine;

// Adds nothing of its own; routines are started through a component, so the tests need one to own
// them.
class Host : public engine::Component {};

class RoutineTest : public testing_support::EngineTest {
 protected:
  Host& MakeHost(const char* name = "host") { return *GameObject::Create(name)->AddComponent<Host>(); }
  int64_t Frame() const { return engine::Time::FrameCount(); }
};

// Records one frame more than it waits: with 2 steps started in frame 1 it writes 1, 2 and 3, the
// last after the loop.
Routine MarkFrames(std::vector<int64_t>* frames, int steps) {
  for (int i = 0; i < steps; ++i) {
    frames->push_back(engine::Time::FrameCount());
    co_await engine::NextFrame{};
  }
  frames->push_back(engine::Time::FrameCount());
}

TEST_F(RoutineTest, StartRunsAtOnceAndNextFrameResumesOneFrameLater) {
  Host& host = MakeHost();
  Frames(1);
  std::vector<int64_t> frames;
  auto handle = host.StartRoutine(MarkFrames(&frames, 2));
  EXPECT_EQ(frames, (std::vector<int64_t>{1})) << "first step runs inside StartRoutine";
  Frames(1);
  Frames(1);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_TRUE(handle.IsDone());
}

// Writes the frame only once the wait is over, so a caller's -1 survives a wait that never ends.
Routine WaitThen(double seconds, bool real, int64_t* doneFrame) {
  if (real) co_await engine::WaitRealSeconds{seconds};
  else co_await engine::WaitSeconds{seconds};
  *doneFrame = engine::Time::FrameCount();
}

struct TimingCase {
  const char* name;
  double seconds;
  bool real;
  float timeScale;
  int64_t expectedFrames;  // frames after the start frame; -1: not within 200 frames
};

TEST_F(RoutineTest, TimedWaitsEndOnTheExpectedFrame) {
  // The counts rest on a step of 1/64 second per frame: 0.5 seconds take 32 frames, and 16 at
  // double speed. Zero and negative waits still give up one frame.
  const TimingCase cases[] = {
      {"half a second of game time", 0.5, false, 1, 32},
      {"zero waits one frame", 0, false, 1, 1},
      {"negative waits one frame", -1, false, 1, 1},
      {"game time at double speed", 0.5, false, 2, 16},
      {"game time stands still at scale 0", 0.5, false, 0, -1},
      {"real time ignores scale 0", 0.5, true, 0, 32},
      {"one real second", 1, true, 1, 64},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Time::SetTimeScale(c.timeScale);
    Host& host = MakeHost();
    Frames(1);
    // Results are taken relative to this frame, so they do not depend on where the count stands
    // after a restart.
    int64_t start = Frame();
    int64_t done = -1;
    host.StartRoutine(WaitThen(c.seconds, c.real, &done));
    for (int i = 0; i < 200 && done < 0; ++i) Frames(1);
    // An unfinished wait must stay -1; subtracting the start would turn it into another negative
    // number and miss the expected value.
    EXPECT_EQ(done < 0 ? -1 : done - start, c.expectedFrames);
  }
}

// Counts before it waits and never returns, so the count is one for the start plus one for each
// frame it is resumed in, until something stops it.
Routine Forever(int* steps) {
  for (;;) {
    ++*steps;
    co_await engine::NextFrame{};
  }
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
  Host& a = MakeHost("a");
  Host& b = MakeHost("b");
  int stepsA = 0, stepsB = 0;
  auto ha = a.StartRoutine(Forever(&stepsA));
  auto hb = b.StartRoutine(Forever(&stepsB));
  Frames(2);
  EXPECT_EQ(stepsA, 3);
  a.gameObject().SetActive(false);
  // Deactivation stops the routine at once, with no frame in between.
  EXPECT_TRUE(ha.IsDone());
  // Destruction is deferred, so b gets one more step in the next frame: 3 becomes 4, and stays
  // there for the other two frames.
  engine::Destroy(&b.gameObject());
  Frames(3);
  EXPECT_EQ(stepsA, 3);
  EXPECT_EQ(stepsB, 4) << "b still ran in the frame it was destroyed in";
  EXPECT_TRUE(hb.IsDone());
  a.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(stepsA, 3) << "reactivation does not restart a stopped routine";
  EXPECT_EQ(Eng().Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
  Host& a = MakeHost();
  int steps = 0;
  a.StartRoutine(Forever(&steps));
  a.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, InactiveObjectStartsNothing) {
  Host& a = MakeHost();
  a.gameObject().SetActive(false);
  int steps = 0;
  // The body is never entered, not even up to its first wait, and the handle that comes back is
  // already done.
  auto h = a.StartRoutine(Forever(&steps));
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(h.IsDone());
  EXPECT_TRUE(log_.Contains("inactive"));
}

Routine Child(std::vector<std::string>* log, bool fail) {
  log->push_back("child start");
  co_await engine::NextFrame{};
  // Thrown after the wait, so the exception arises while the scheduler resumes the child, not
  // inside StartRoutine.
  if (fail) throw std::runtime_error("child failed");
  log->push_back("child end");
}

// The line after the await is reached only if the child returns normally; a child's exception ends
// the parent there.
Routine Parent(std::vector<std::string>* log, bool fail) {
  log->push_back("parent start");
  co_await Child(log, fail);
  log->push_back("parent after child @" + std::to_string(engine::Time::FrameCount()));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndHandsBackInTheSameFrame) {
  Host& a = MakeHost();
  std::vector<std::string> log;
  Frames(1);
  a.StartRoutine(Parent(&log, false));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  Frames(1);
  // The child starts in frame 1 and ends in frame 2, and the parent goes on in that same frame
  // instead of losing another one to the handover.
  EXPECT_EQ(log.back(), "parent after child @2");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndTheOneAwaitingIt) {
  Host& a = MakeHost();
  std::vector<std::string> log;
  // The name given here is what the logged message starts with.
  auto h = a.StartRoutine(Parent(&log, true).Named("parent"));
  Frames(2);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  EXPECT_TRUE(log_.Contains("parent ended by an exception: child failed"));
}

Routine StopSelf(engine::Component* host, int* after) {
  co_await engine::NextFrame{};
  host->StopAllRoutines();  // takes effect when this routine next suspends
  ++*after;
  co_await engine::NextFrame{};
  ++*after;
}

TEST_F(RoutineTest, StoppingFromInsideTheRoutineEndsItAtItsNextWait) {
  Host& a = MakeHost();
  int after = 0;
  auto h = a.StartRoutine(StopSelf(&a, &after));
  // The first frame resumes the routine and brings it to its second wait; the other two show that
  // the second increment never comes.
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(h.IsDone());
}

// Counts its own polls. It is awaited through a pointer to the test's object, so the test can read
// the count and flip the result while the routine waits.
struct Flag : engine::Waitable {
  int polls = 0;
  bool done = false;
  bool IsDone() override {
    ++polls;
    return done;
  }
};

Routine AwaitFlag(Flag* flag, int64_t* doneFrame) {
  co_await *flag;
  *doneFrame = engine::Time::FrameCount();
}

// Goes on once the other routine is done, whether that one finished or was stopped.
Routine AwaitHandle(engine::RoutineHandle other, int64_t* doneFrame) {
  co_await other;
  *doneFrame = engine::Time::FrameCount();
}

TEST_F(RoutineTest, WaitablesArePolledAtOnceThenEveryFrame) {
  Host& a = MakeHost();
  Flag flag;
  int64_t done = -1;
  a.StartRoutine(AwaitFlag(&flag, &done));
  EXPECT_EQ(flag.polls, 1);
  Frames(2);
  // One poll at the start and one in each of two frames.
  EXPECT_EQ(flag.polls, 3);
  flag.done = true;
  Frames(1);
  EXPECT_EQ(done, 3);

  Flag ready;
  ready.done = true;
  // Reset first, because the earlier wait also left 3 here and would hide a routine that did not
  // continue.
  done = -1;
  a.StartRoutine(AwaitFlag(&ready, &done));
  EXPECT_EQ(done, 3) << "an operation already done continues without waiting";
}

TEST_F(RoutineTest, AwaitingARoutineOnAnotherHost) {
  Host& a = MakeHost("a");
  Host& b = MakeHost("b");
  int steps = 0;
  auto forever = b.StartRoutine(Forever(&steps));
  int64_t done = -1;
  a.StartRoutine(AwaitHandle(forever, &done));
  Frames(2);
  EXPECT_EQ(done, -1);
  EXPECT_NE(Eng().Routines().Dump().find("waits for routine"), std::string::npos);
  // The waiting routine notices the stop when it is next polled, in frame 3.
  forever.Stop();
  Frames(1);
  EXPECT_EQ(done, 3);
}

// The label is taken by value, so it lives in the coroutine's own frame; callers pass temporaries
// that are gone before a later poll reads it.
Routine UntilFlag(const bool* flag, std::string label, std::vector<std::string>* out) {
  engine::WaitUntil ready([flag, label] { return *flag && !label.empty(); });
  co_await ready;
  out->push_back(label);
}

TEST_F(RoutineTest, WaitUntilPollsAtOnceThenEveryFrame) {
  Host& a = MakeHost();
  bool flag = false;
  std::vector<std::string> out;
  a.StartRoutine(UntilFlag(&flag, std::string(40, 'x'), &out));
  Frames(2);
  EXPECT_TRUE(out.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(out.size(), 1u);
  a.StartRoutine(UntilFlag(&flag, "now", &out));
  EXPECT_EQ(out.back(), "now") << "a condition that already holds does not wait";
}

TEST_F(RoutineTest, DelayedCallsRunOnTimeAndEndWithTheirOwner) {
  Host& a = MakeHost("a");
  Host& b = MakeHost("b");
  Frames(1);
  int64_t zero = -1, half = -1, dropped = -1;
  engine::Delay(a, 0, [&] { zero = Frame(); });
  engine::Delay(a, 0.5, [&] { half = Frame(); });
  engine::Delay(b, 0.5, [&] { dropped = Frame(); });
  engine::Destroy(&b.gameObject());
  // Starting from frame 1, the zero delay fires in frame 2 and the half second 32 frames on, in
  // 33. Forty frames go well past the point where b's call would have run.
  Frames(40);
  EXPECT_EQ(zero, 2);
  EXPECT_EQ(half, 33);
  EXPECT_EQ(dropped, -1);
  EXPECT_FALSE(engine::Delay(a, 1, nullptr)) << "no action, no routine";
}

}  // namespace
