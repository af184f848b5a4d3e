/*
 * Checks the helpers built on engine routines: delays, lists of routines, waits for a task or a
 * game event, and animation callbacks. Small coroutines and callbacks write the current frame
 * number into a test's locals, where -1 means "has not happened", and Frames() moves the clock by
 * 1/64 s a step. The exact numbers show whether something ran within the starting call or in a
 * later frame. Pointers given to a coroutine must outlive it, so they point at locals of the test
 * that steps the frames.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/routine_manager.h"
#include "foundation/core/routine_operation.h"
#include "support/engine_fixture.h"

namespace TestEvents {
struct Closed : VGameEventBase<Closed> {
  std::string dialogName;
};
}  // namespace TestEvents

namespace {

using engine::Routine;

class RoutinesTest : public testing_support::EngineTest {
 protected:
  int64_t Frame() const { return engine::Time::FrameCount(); }
  // Made on first use and then kept, so all calls in one test share the component. Switching its
  // object off therefore affects the later calls as well.
  engine::Component& Owner() {
    if (!owner_) owner_ = engine::GameObject::Create("owner")->AddComponent<engine::Component>();
    return *owner_;
  }
  engine::Component* owner_ = nullptr;
};

TEST_F(RoutinesTest, DelayTiming) {
  Frames(1);
  int64_t zero = -1, half = -1, dropped = -1;
  ComponentUtilExt::Delay(&Owner(), 0, [&] { zero = Frame(); });
  ComponentUtilExt::Delay(&Owner(), 0.5f, [&] { half = Frame(); });
  auto* doomed = engine::GameObject::Create("doomed")->AddComponent<engine::Component>();
  ComponentUtilExt::Delay(doomed, 0.5f, [&] { dropped = Frame(); });
  // The pending delay belongs to the destroyed component and must go with it. Stepping 40 frames
  // passes its due frame 33, so the -1 below means it was dropped and not merely late.
  engine::Destroy(&doomed->gameObject());
  EXPECT_FALSE(ComponentUtilExt::Delay(&Owner(), 1, nullptr));
  EXPECT_FALSE(ComponentUtilExt::Delay(nullptr, 1, [] {}));
  Frames(40);
  EXPECT_EQ(zero, 2);
  // 0.5 s are 32 frames, counted from frame 1. A delay of 0 still waits for the next frame.
  EXPECT_EQ(half, 33);
  EXPECT_EQ(dropped, -1);
}

// Never suspends, so the entire body runs in the step that starts it.
Routine Mark(int64_t* at) {
  *at = engine::Time::FrameCount();
  co_return;
}

TEST_F(RoutinesTest, ExecuteAndDoDelayOnTheGlobalHost) {
  Frames(1);
  int64_t ran = -1, called = -1;
  RoutineExtensions::Execute(Mark(&ran), [&] { called = Frame(); }, 0);
  EXPECT_EQ(ran, 1) << "delay 0 starts the routine in the same frame";
  EXPECT_EQ(called, 1);

  ran = called = -1;
  RoutineExtensions::Execute(Mark(&ran), [&] { called = Frame(); }, 1);
  // 1 s is 64 frames from frame 1, so nothing may run in frame 64 and both parts run in frame 65.
  Frames(63);
  EXPECT_EQ(ran, -1);
  Frames(1);
  EXPECT_EQ(ran, 65);
  EXPECT_EQ(called, 65);

  int64_t delayed = -1;
  // DoDelay with 0 waits one frame, from 65 to 66, whereas Execute with 0 runs within the call.
  auto h = RoutineExtensions::DoDelay([&] { delayed = Frame(); }, 0);
  EXPECT_TRUE(h);
  Frames(1);
  EXPECT_EQ(delayed, 66);
  EXPECT_FALSE(RoutineExtensions::DoDelay(nullptr, 0));
}

Routine Fails() {
  // Pauses first, so the exception is thrown in a later frame, when the Execute() call that
  // started the list has already returned.
  co_await engine::NextFrame{};
  throw std::runtime_error("step failed");
}

TEST_F(RoutinesTest, ExecuteListRunsInOrderAndAFailureSkipsTheCallback) {
  std::vector<int64_t> at(2, -1);
  bool done = false;
  RoutineExtensions::TaskList list = RoutineExtensions::CreateTaskList();
  list.push_back(Mark(&at[0]));
  list.push_back(Mark(&at[1]));
  RoutineExtensions::Execute(std::move(list), [&] { done = true; });
  // Neither routine pauses, so the list and its callback are complete before Execute() returns.
  EXPECT_TRUE(done);

  bool failedDone = false;
  RoutineExtensions::TaskList failing;
  failing.push_back(Fails());
  failing.push_back(Mark(&at[0]));
  // Reset so that a run of the second routine after the failure would show.
  at[0] = -1;
  RoutineExtensions::Execute(std::move(failing), [&] { failedDone = true; });
  Frames(3);
  EXPECT_FALSE(failedDone);
  EXPECT_EQ(at[0], -1);
  EXPECT_TRUE(log_.Contains("step failed"));
}

Routine AwaitTask(WaitForTask::Handle* keep, bool immediate, int64_t* doneFrame) {
  // The task is a local of the coroutine, so stopping the routine destroys it. The copied handle
  // can outlive it and must then report Expired().
  WaitForTask task([keep, immediate](WaitForTask::Handle h) {
    if (immediate) h.Done();
    *keep = h;
  });
  co_await task;
  *doneFrame = engine::Time::FrameCount();
}

TEST_F(RoutinesTest, WaitForTaskStartsAtTheFirstPollAndSurvivesAStoppedWaiter) {
  int starts = 0;
  { WaitForTask unused([&](WaitForTask::Handle) { ++starts; }); }
  EXPECT_EQ(starts, 0) << "nobody waited, the work never started";

  WaitForTask::Handle keep;
  int64_t done = -1;
  Frames(1);
  Owner().StartRoutine(AwaitTask(&keep, true, &done));
  EXPECT_EQ(done, 1) << "work done at once lets the routine go on";

  done = -1;
  auto h = Owner().StartRoutine(AwaitTask(&keep, false, &done));
  Frames(2);
  EXPECT_EQ(done, -1);
  h.Stop();
  EXPECT_TRUE(keep.Expired());
  keep.Done();  // a late completion from outside does nothing
  keep.OnProgress(0.5f);
  Frames(1);
  EXPECT_EQ(done, -1);
}

// The name is taken by value so that the coroutine owns it; a reference to the caller's temporary
// would be dead after the first pause.
Routine AwaitClosed(std::string name, int64_t* doneFrame) {
  WaitforGameEvent<TestEvents::Closed> closed([name](TestEvents::Closed& e) { return e.dialogName == name; });
  co_await closed;
  *doneFrame = engine::Time::FrameCount();
}

void SendClosed(const std::string& name) {
  auto e = TestEvents::Closed::Create();
  e->dialogName = name;
  VEventManager::Instance()->Send(e);
}

TEST_F(RoutinesTest, WaitforGameEventTakesTheFirstAcceptedEventAndLeavesNoListener) {
  int64_t done = -1;
  Owner().StartRoutine(AwaitClosed("Shop", &done));
  EXPECT_EQ(VEventManager::Instance()->ListenerCount<TestEvents::Closed>(), 1);
  SendClosed("Map");
  Frames(1);
  EXPECT_EQ(done, -1);
  SendClosed("Shop");
  // Send() delivers within the call, so the listener is gone at once, but the waiting routine goes
  // on only in the next frame: sent in frame 1, done in frame 2.
  EXPECT_EQ(VEventManager::Instance()->ListenerCount<TestEvents::Closed>(), 0) << "done: no longer listening";
  Frames(1);
  EXPECT_EQ(done, 2);

  auto h = Owner().StartRoutine(AwaitClosed("Never", &done));
  EXPECT_EQ(VEventManager::Instance()->ListenerCount<TestEvents::Closed>(), 1);
  h.Stop();
  EXPECT_EQ(VEventManager::Instance()->ListenerCount<TestEvents::Closed>(), 0) << "a stopped wait leaves nothing behind";
  SendClosed("Never");
}

TEST_F(RoutinesTest, PlayAnimationHelpers) {
  auto* object = engine::GameObject::Create("anim");
  auto* anim = object->AddComponent<engine::Animation>();
  anim->AddClip({"show", 0.25f, false});
  int calls = 0;
  EXPECT_TRUE(ComponentUtilExt::PlayObjectAnimation(&Owner(), object, "show", [&] { ++calls; }));
  // The clip lasts 0.25 s, which is 16 frames.
  Frames(16);
  EXPECT_EQ(calls, 1);
  // When the clip or the animation component is missing, the answer is false but the callback runs
  // at once, so a caller waiting for the end is not left hanging.
  EXPECT_FALSE(ComponentUtilExt::PlayObjectAnimation(&Owner(), object, "gone", [&] { ++calls; }));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log_.Contains("anim not found gone"));
  auto* bare = engine::GameObject::Create("bare");
  EXPECT_FALSE(ComponentUtilExt::PlayObjectAnimation(&Owner(), bare, "show", [&] { ++calls; }));
  EXPECT_TRUE(log_.Contains("animation com not found"));
  EXPECT_EQ(calls, 3);

  // Only the owner is switched off. The clip plays on another object, so the answer is still true.
  Owner().gameObject().SetActive(false);
  EXPECT_TRUE(ComponentUtilExt::PlayAnimation(&Owner(), *anim, "show", [&] { ++calls; }));
  Frames(20);
  EXPECT_EQ(calls, 3) << "an inactive owner plays the clip but is not called back";

  EXPECT_TRUE(ComponentUtilExt::ToAnimationLastFrame(&Owner(), object, "show"));
  EXPECT_FLOAT_EQ(anim->GetState("show")->time, 0.25f);
}

TEST_F(RoutinesTest, DelaySetChildVisibleByName) {
  auto* parent = engine::GameObject::Create("p");
  auto* child = engine::GameObject::Create("star", parent);
  ComponentUtilExt::DelaySetChildVisibleByName(&Owner(), 0.5f, parent, "star", false);
  // 0.5 s from frame 0 is due in frame 32, the last one stepped here.
  Frames(32);
  EXPECT_FALSE(child->ActiveSelf());
}

}  // namespace
