/*
 * Counts how often an idle trigger fires as simulated frames pass and it is unlocked, reset,
 * paused and resumed.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "levelmap/map/v_idle_trigger.h"
#include "support/engine_fixture.h"

namespace {

class IdleTriggerTest : public testing_support::EngineTest {
 public:
  // Leaves Unlock at its default, so the trigger stays silent until a test sets it.
  VIdleTrigger* Make(float duration) {
    VIdleTrigger* t = engine::GameObject::Create("idle")->AddComponent<VIdleTrigger>();
    t->Duration = duration;
    t->OnFired = [this] { ++fired; };
    return t;
  }
  int fired = 0;
};

// Frames are 1/64 s: 1 s is 64 frames.
TEST_F(IdleTriggerTest, FiresEveryDurationUntilResetAndOnlyWhileUnlockedAndNotHeld) {
  VIdleTrigger* t = Make(1);
  Frames(200);
  EXPECT_EQ(fired, 0) << "locked by default";
  t->Unlock = true;
  Frames(64);
  EXPECT_EQ(fired, 1);
  Frames(128);
  EXPECT_EQ(fired, 3) << "it restarts by itself";
  // Half of the second has run when Reset comes: 32 + 63 = 95 frames without firing show that the
  // count went back to zero.
  Frames(32);
  t->Reset();
  Frames(63);
  EXPECT_EQ(fired, 3) << "a reset starts the full second again";
  Frames(1);
  EXPECT_EQ(fired, 4);
  t->Pause();
  Frames(200);
  EXPECT_EQ(fired, 4);
  t->Resume();
  Frames(64);
  EXPECT_EQ(fired, 5);
  t->Pause();
  t->Reset();  // a reset also lifts the hold
  Frames(64);
  EXPECT_EQ(fired, 6);
}

}  // namespace
