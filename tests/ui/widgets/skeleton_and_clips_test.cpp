// The skeleton player's per-play callbacks, fades and flips, the bone follower, and the clip helpers
// (attachable elements, the clip wait, event relays) on the manual clock.
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"
#include "ui/widgets/clip_helpers.h"
#include "ui/widgets/skeleton_play.h"

namespace {

using testing_support::UiTest;

// Plays clips and steps the manual clock, checking which callbacks have run and which are still
// pending. The skeleton fixture builds its object inactive, so a test can set player fields before
// Create() activates it. Callbacks from Note() append numbers to one shared list, so comparing
// that list checks order as well as count. The later tests use plain animation clips instead, for
// delayed showing, waiting and calls by index.
class SkeletonPlayTest : public UiTest {
 protected:
  SkeletonPlayTest() {
    engine::RectTransform& r = Node("Mascot", nullptr, {0, 0}, {200, 200});
    r.gameObject().SetActive(false);
    skeleton = r.gameObject().AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataPath("EngineTests/Spine/mascot");
    player = r.gameObject().AddComponent<SkeletonPlay>();
  }
  void Create() { player->gameObject().SetActive(true); }
  std::function<void()> Note(int n) {
    return [this, n] { ran.push_back(n); };
  }
  engine::SkeletonAnimation* skeleton = nullptr;
  SkeletonPlay* player = nullptr;
  std::vector<int> ran;
};

TEST_F(SkeletonPlayTest, QueuedFadeEndsThePlayingEntryWithItsOwnCallback) {
  Create();
  player->Play("cheer", false, 0, Note(1));
  // The second name is the clip this fade may cut off. Cheer is playing, not blink, and the force
  // flag is false, so the new entry waits behind cheer instead of replacing it.
  auto queued = player->Fade("idle", "blink", true, false, 0, Note(2));
  ASSERT_NE(queued, nullptr);
  EXPECT_NE(skeleton->GetCurrent(0), queued);
  Eng().StepSeconds(0.6);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(player->PendingCallbackCount(), 1);
  EXPECT_EQ(skeleton->GetCurrent(0), queued);
}

TEST_F(SkeletonPlayTest, EntryWithoutIdsRunsEveryPendingCallback) {
  Create();
  player->Play("idle", true, 0);
  player->Play("cheer", true, 1, Note(1));
  player->Play("blink", true, 2, Note(2));
  player->Play("cheer", true, 0);  // idle leaves track 0 carrying no id
  Frames(1);
  // Nothing replaced the clips on tracks 1 and 2. Their callbacks run because idle ended without
  // an id of its own, and they run in the order they were played.
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(player->PendingCallbackCount(), 0);
}

TEST_F(SkeletonPlayTest, CallbackThatPlaysStopsTheWalk) {
  Create();
  player->Play("idle", true, 0);
  // Playing from inside a callback changes the pending set while it is being walked, so the walk
  // ends there. Of callbacks 1, 2 and 3 just the first has run, leaving two.
  player->Play("cheer", true, 1, [this] {
    ran.push_back(1);
    player->Play("blink", true, 3, Note(3));
  });
  player->Play("blink", true, 2, Note(2));
  player->Play("cheer", true, 0);
  Frames(1);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(player->PendingCallbackCount(), 2);  // the one not walked and the new one
}

TEST_F(SkeletonPlayTest, MissingClipIsLoggedAndChangesNothing) {
  Create();
  player->Play("idle", true, 0);
  EXPECT_EQ(player->Play("dance", false, 0, Note(1)), nullptr);
  // Idle is playing and force is set as well, so the fade would take over at once if the clip
  // existed; the missing clip is refused before idle is touched.
  EXPECT_EQ(player->Fade("dance", "idle", false, true, 0, Note(1)), nullptr);
  EXPECT_TRUE(log_.Contains("can not found animation:dance"));
  EXPECT_EQ(player->currentClipName, "idle");
  EXPECT_EQ(player->PendingCallbackCount(), 0);
}

TEST_F(SkeletonPlayTest, FlipAppliesOnEveryPlay) {
  player->flipX = true;
  player->flipY = true;
  Create();
  player->Play("idle", true, 0);
  EXPECT_TRUE(skeleton->FlipX());
  EXPECT_TRUE(skeleton->FlipY());
  skeleton->SetFlipX(false);  // a manual change lasts until the next play
  player->Play("cheer", false, 0);
  EXPECT_TRUE(skeleton->FlipX());
  player->SetFlipX(false);
  EXPECT_FALSE(skeleton->FlipX());
}

TEST_F(SkeletonPlayTest, FadeReplacesTheDefaultClipAndQueuesBehindOthers) {
  Create();
  auto idle = player->Play("idle", true, 0);
  // Idle is current and is the named clip, so cheer takes over at once even without force.
  auto cheer = player->Fade("cheer", "idle", false, false, 0);
  EXPECT_EQ(skeleton->GetCurrent(0), cheer);
  // Cheer is current now and does not match idle, so blink is linked as its next entry.
  auto blink = player->Fade("blink", "idle", false, false, 0);
  EXPECT_EQ(skeleton->GetCurrent(0), cheer);
  EXPECT_EQ(cheer->next, blink);
  EXPECT_TRUE(player->HasNext(0));
  // Blink is queued, not current, so the name does not match here; force alone puts idle on the
  // track.
  auto forced = player->Fade("idle", "blink", true, true, 0);
  EXPECT_EQ(skeleton->GetCurrent(0), forced);
  (void)idle;
}

TEST_F(SkeletonPlayTest, InitReplaysTheSceneClipAndChainsTheIdleClip) {
  player->currentClipName = "cheer";
  player->AutoPlayClip = "cheer";
  player->IdlePlayClip = "idle";
  Create();
  ASSERT_NE(skeleton->GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "cheer");
  Eng().StepSeconds(0.6);
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "idle");
  player->OnRecycle();
  EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
}

TEST_F(SkeletonPlayTest, BoneFollowerTakesTheBonesWorldPosition) {
  Create();
  // Starts far from the skeleton, so matching the bone after one frame shows that the follower
  // moved it.
  engine::RectTransform& hat = Node("Hat", nullptr, {300, 300}, {10, 10});
  auto* binding = hat.gameObject().AddComponent<SkeletonBoneBinding>();
  binding->Binding(skeleton, "hand");
  ASSERT_TRUE(binding->IsBound());
  EXPECT_FLOAT_EQ(binding->PositionScale(), 100);
  Frames(1);
  engine::Vector3 bone = skeleton->BoneWorldPosition(*skeleton->FindBone("hand"));
  EXPECT_NEAR(hat.Position().x, bone.x, 1e-5f);
  EXPECT_NEAR(hat.Position().y, bone.y, 1e-5f);
  binding->Binding(nullptr, "");
  EXPECT_FALSE(binding->IsBound());
}

class TestElement : public AttachableElementBase {
 public:
  std::string ShowAnimationName() const override { return "show"; }
  std::string HideAnimationName() const override { return "hide"; }
  bool CanShowAnimation() const override { return true; }
};

class ClipHelpersTest : public UiTest {};

TEST_F(ClipHelpersTest, DelayedShowHidesThenPlaysAndCallsBackAfterTheClip) {
  engine::RectTransform& parent = Node("Parent", nullptr, {0, 0}, {10, 10});
  engine::RectTransform& r = Node("Element", &parent, {40, 40}, {10, 10});
  auto* anim = r.gameObject().AddComponent<engine::Animation>();
  // Just the show clip is added. The hide clip named by the element is absent, which is what the
  // Hide() call further down relies on.
  anim->AddClip({.name = "show", .length = 1.0f});
  auto* element = r.gameObject().AddComponent<TestElement>();
  double calledAt = -1;
  EXPECT_FLOAT_EQ(element->Show(0.5f, [&] { calledAt = engine::Time::GameTime(); }), 1.0f);
  EXPECT_FALSE(r.gameObject().ActiveSelf());
  double start = engine::Time::GameTime();
  Eng().StepSeconds(0.5);
  EXPECT_TRUE(r.gameObject().ActiveSelf());
  EXPECT_TRUE(anim->IsPlaying("show"));
  Eng().StepSeconds(1.0);
  // The returned length leaves out the delay, but the callback waits for both: 0.5 + 1.0 = 1.5
  // seconds. The tolerance is one 1/64-second frame, since the clock moves in whole frames.
  EXPECT_NEAR(calledAt - start, 1.5, 1.0 / 64 + 1e-9);
  bool at = false;
  EXPECT_EQ(element->Hide(0, [&] { at = true; }), 0.f);  // no hide clip: the callback at once
  EXPECT_TRUE(at);
  element->Attach(parent.gameObject());
  EXPECT_EQ(r.AnchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(ClipHelpersTest, WaitForPlayAnimationMeasuresGameTime) {
  engine::RectTransform& r = Node("Clip", nullptr, {0, 0}, {10, 10});
  auto* anim = r.gameObject().AddComponent<engine::Animation>();
  anim->AddClip({.name = "open", .length = 1.5f});
  WaitForPlayAnimation wait(anim, "open");
  EXPECT_EQ(wait.Progress(), 0);
  EXPECT_FALSE(wait.IsDone());
  EXPECT_TRUE(anim->IsPlaying("open"));
  Eng().StepSeconds(0.75);
  // Progress is elapsed time over clip length, 0.75 / 1.5 = 0.5. The constructor started the clip,
  // so time counts from there.
  EXPECT_FLOAT_EQ(wait.Progress(), 0.5f);
  EXPECT_FALSE(wait.IsDone());
  Eng().StepSeconds(0.75);
  EXPECT_TRUE(wait.IsDone());
  WaitForPlayAnimation none(nullptr, "open");
  // With no animation the wait is over at once while progress stays 0, so completion has to be
  // read from IsDone().
  EXPECT_TRUE(none.IsDone());
  EXPECT_EQ(none.Progress(), 0);
}

TEST_F(ClipHelpersTest, EventRelaysIgnoreIndexesOutsideTheirLists) {
  auto* events = Node("E", nullptr, {0, 0}, {1, 1}).gameObject().AddComponent<VAnimationEvent>();
  int calls = 0;
  events->AddEvent([&] { ++calls; });
  // Index 1 must do nothing whether the empty callback is stored or dropped, so the loop below
  // counts one call.
  events->AddEvent(nullptr);
  for (int i : {-1, 0, 1, 2}) events->LinkEvent(i);
  EXPECT_EQ(calls, 1);
  auto* deliver = events->gameObject().AddComponent<VAnimCallDeliver>();
  deliver->_events.push_back([&] { calls += 10; });
  for (int i : {-5, 0, 3}) deliver->CallByIndex(i);
  EXPECT_EQ(calls, 11);
}

}  // namespace
