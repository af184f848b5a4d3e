// TemplatePool and VSimpleObjectPool: spawning from idle copies first, preloading, giving back what the
// pool did not hand out, and no destroyed copy handed out again.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "foundation/core/template_pool.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// Holds the template object that the pools copy; the tests never hand the template itself out or
// give it back.
class TemplatePoolTest : public testing_support::EngineTest {
 protected:
  TemplatePoolTest() : ripple(GameObject::Create("ripple")) {}
  GameObject* ripple;
};

TEST_F(TemplatePoolTest, SpawnsIdleCopiesOldestFirstAndPreloadsUpToACount) {
  TemplatePool* pool = TemplatePool::Instance();
  EXPECT_EQ(TemplatePool::Instance(), pool);
  GameObject* a = pool->Spawn(*ripple, {1, 2, 0});
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(a->transform().LocalPosition(), (engine::Vector3{1, 2, 0}));
  GameObject* b = pool->Spawn(*ripple);
  pool->Recycle(a);
  pool->Recycle(b);
  EXPECT_FALSE(a->ActiveSelf());
  // Idle copies are switched off and parked under the pool's own object, and spawning takes the
  // parent off again.
  EXPECT_EQ(a->Parent(), &pool->gameObject());
  EXPECT_EQ(pool->Count(*ripple), 2);
  // The copy recycled first comes back first, so this is a queue: "a" went in before "b".
  EXPECT_EQ(pool->Spawn(*ripple), a);
  EXPECT_TRUE(a->ActiveSelf());
  pool->Recycle(a);
  // Preload() fills up to a total and does not add to it: with 2 idle copies, 5 makes three more,
  // and with 5 idle, 3 makes none and removes none.
  for (auto [have, preload, want] : {std::tuple{2, 5, 5}, std::tuple{5, 3, 5}}) {
    EXPECT_EQ(pool->Count(*ripple), have);
    pool->Preload(*ripple, preload);
    EXPECT_EQ(pool->Count(*ripple), want) << "preload " << preload;
  }
}

TEST_F(TemplatePoolTest, ASecondRecycleDestroysTheCopyAndItIsNeverSpawnedAgain) {
  TemplatePool* pool = TemplatePool::Instance();
  GameObject* a = pool->Spawn(*ripple);
  engine::Ref<GameObject> held(a);
  pool->Recycle(a);
  pool->Recycle(a);  // not in use any more: destroyed, though it sits in the idle queue
  // The idle queue still held an entry for the destroyed copy, so spawning has to pass over it and
  // make a new one.
  EXPECT_NE(pool->Spawn(*ripple), a);
  // Destroyed objects go away during a frame, so the Ref is checked after one step.
  Frames(1);
  EXPECT_FALSE(held);
  GameObject* stray = GameObject::Create("stray");
  engine::Ref<GameObject> strayRef(stray);
  pool->Recycle(stray);
  Frames(1);
  EXPECT_FALSE(strayRef) << "the pool did not spawn it";

  GameObject* inUse = pool->Spawn(*ripple);
  // Leaves one idle copy beside the one in use, so Clear() has both kinds to forget.
  pool->Recycle(pool->Spawn(*ripple));
  pool->Clear();
  EXPECT_EQ(pool->Count(*ripple), 0);
  engine::Ref<GameObject> inUseRef(inUse);
  pool->Recycle(inUse);
  Frames(1);
  EXPECT_FALSE(inUseRef) << "forgotten by Clear: recycling destroys it";
}

TEST_F(TemplatePoolTest, SimplePoolIsAStackAndRefusesWhatItDidNotMake) {
  GameObject* parent = GameObject::Create("idle");
  VSimpleObjectPool pool(parent, ripple);
  GameObject* a = pool.GetObject();
  GameObject* b = pool.GetObject();
  GameObject* row = GameObject::Create("row");
  // Copies can be moved to another parent while in use; returning them puts them back under the
  // idle parent.
  a->SetParent(row);
  b->SetParent(row);
  pool.ReturnAllChildren(*row);
  EXPECT_EQ(row->ChildCount(), 0);
  EXPECT_EQ(parent->ChildCount(), 2);
  // The children go back from last to first, so "b" is pushed before "a" and "a" ends on top of
  // the stack.
  EXPECT_EQ(pool.GetObject(), a) << "the last child was returned first, so the first is the newest";
  engine::Ref<GameObject> bRef(b);
  // At this point "b" is the one copy waiting. Returning it again counts as foreign: it is logged
  // and destroyed, and the next GetObject() must not hand it out.
  pool.ReturnObject(b);  // already waiting in the stack
  EXPECT_TRUE(log_.Contains("ripple was returned to a pool it wasn't spawned from! Destroying."));
  GameObject* fresh = pool.GetObject();
  EXPECT_NE(fresh, b) << "a destroyed copy is not handed out";
  Frames(1);
  EXPECT_FALSE(bRef);
  // A null object is accepted and simply ignored by the caller's side of the test: reaching the
  // end is the check.
  pool.ReturnObject(nullptr);
}

}  // namespace
