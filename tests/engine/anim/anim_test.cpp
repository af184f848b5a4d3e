// Clip, state-machine and skeleton timing on the manual clock: timed events, sampled tracks, state
// hooks, track entries with queues and delays, complete and end events, bones; and particles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class AnimTest : public testing_support::EngineTest {
 protected:
  AnimTest() { Frames(1); }  // a running engine, one frame in
  int64_t Frame() const { return engine::Time::FrameCount(); }
};

TEST_F(AnimTest, ClipEventsFireAsTheirTimeIsPassedAndTracksSetTheTree) {
  RectTransform& dialog = RectTransform::CreateObject("Dialog");
  dialog.gameObject().AddComponent<engine::CanvasGroup>();
  RectTransform& panel = RectTransform::CreateObject("Panel", &dialog.gameObject());
  RectTransform::CreateObject("Badge", &panel.gameObject());
  auto* anim = dialog.gameObject().AddComponent<engine::Animation>();
  auto clip = engine::AnimationClip::Load("EngineTests/Anim/pop_open");
  ASSERT_TRUE(clip.has_value());
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  anim->AddClip(*clip);
  std::vector<std::string> events;
  int64_t start = Frame();
  anim->AddEventListener([&](const engine::AnimationEvent& e) {
    events.push_back(e.name + ":" + e.value + "@" + std::to_string(Frame() - start));
  });
  int added = -1;
  ASSERT_TRUE(anim->AddClipEvent("pop_open", 0.125f, [&] { added = static_cast<int>(Frame() - start); }));
  EXPECT_FALSE(anim->AddClipEvent("missing", 0, [] {}));

  ASSERT_TRUE(anim->Play("pop_open"));
  Frames(8);
  EXPECT_EQ(added, 8);
  EXPECT_NEAR(panel.LocalScale().x, 0.5f + 0.7f * 0.5f, 1e-4f);
  EXPECT_FALSE(dialog.gameObject().Find("Panel/Badge")->ActiveSelf());
  Frames(16);  // 0.375 s: the badge switches on
  EXPECT_TRUE(dialog.gameObject().Find("Panel/Badge")->ActiveSelf());
  EXPECT_FLOAT_EQ(dialog.gameObject().GetComponent<engine::CanvasGroup>()->Alpha(), 1);
  EXPECT_TRUE(anim->IsPlaying());
  Frames(8);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"Sound:open@1", "Sound:pop@16", "Opened:@32"}));
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1);

  // Played again from the start; at double speed it ends in half the time.
  events.clear();
  anim->GetState("pop_open")->speed = 2;
  start = Frame();
  anim->Play("pop_open");
  Frames(16);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(events.back(), "Opened:@16");
}

TEST_F(AnimTest, LoopingClipRaisesItsEventsEveryPass) {
  GameObject& o = *GameObject::Create("Looper");
  auto* anim = o.AddComponent<engine::Animation>();
  engine::AnimationClip spin;
  spin.name = "spin";
  spin.length = 0.25f;
  spin.loop = true;
  anim->AddClip(spin);
  int ticks = 0;
  anim->AddClipEvent("spin", 0.125f, [&] { ++ticks; });
  anim->Play("spin");
  Frames(64);  // four passes
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(anim->IsPlaying("spin"));
}

class RecordingHandler : public engine::AnimatorStateHandler {
 public:
  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s) override { log.push_back("+" + s.name); }
  void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s) override { log.push_back("-" + s.name); }
  std::vector<std::string> log;
};

TEST_F(AnimTest, AnimatorStatesTriggersAndEnterHooks) {
  engine::Json spec = {{"name", "Button"},
                       {"transform", {{"type", "RectTransform"}}},
                       {"components", {{{"type", "Animator"}, {"controller", "EngineTests/Anim/ButtonStates"}}}}};
  GameObject* button = engine::SceneFile::Build(spec, nullptr, "test");
  ASSERT_NE(button, nullptr);
  auto* animator = button->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->IsInState("Idle"));  // the default state, entered when enabled
  auto handler = std::make_shared<RecordingHandler>();
  animator->AddStateHandler("", handler);

  Frames(16);  // a quarter of the looping idle turn
  EXPECT_NEAR(button->transform().LocalRotation(), 90, 1e-3f);
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.25f, 1e-5f);

  animator->SetTrigger("Press");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("ManualPressed"));
  Frames(16);  // the 0.25 s press ends and goes on to its next state
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(handler->log, (std::vector<std::string>{"-Idle", "+ManualPressed", "-ManualPressed", "+Idle"}));

  animator->SetTrigger("Unknown");  // no transition takes it: nothing happens
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(animator->Play("Nope"));
}

TEST_F(AnimTest, SkeletonTracksQueueAndReportCompleteAndEnd) {
  RectTransform& r = RectTransform::CreateObject("Mascot");
  auto* skeleton = r.gameObject().AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonDataPath("EngineTests/Spine/mascot");
  ASSERT_NE(skeleton->Data(), nullptr);
  EXPECT_EQ(skeleton->BoneCount(), 4);
  std::vector<std::string> events;
  int64_t start = Frame();
  auto note = [&](const char* what) {
    return [&, what](engine::TrackEntry& e) {
      events.push_back(std::string(what) + ":" + e.animationName + "@" + std::to_string(Frame() - start));
    };
  };
  skeleton->AddStartListener(note("start"));
  skeleton->AddCompleteListener(note("complete"));
  skeleton->AddEndListener(note("end"));

  auto cheer = skeleton->SetAnimation(0, "cheer", false);
  ASSERT_NE(cheer, nullptr);
  auto idle = skeleton->AddAnimation(0, "idle", true, 0);  // after the cheer's 0.5 s
  EXPECT_FLOAT_EQ(idle->delay, 0.5f);
  Frames(32);
  EXPECT_EQ(skeleton->GetCurrent(0), idle);
  Frames(64 * 2);  // two idle loops
  EXPECT_EQ(events, (std::vector<std::string>{"start:cheer@1", "complete:cheer@32", "end:cheer@32", "start:idle@32",
                                              "complete:idle@96", "complete:idle@160"}));

  // Replacing the current entry ends it; clearing ends whatever plays.
  events.clear();
  start = Frame();
  auto blink = skeleton->SetAnimation(0, "blink", false);
  Frames(1);
  EXPECT_TRUE(blink->IsComplete());
  skeleton->ClearTracks();
  EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"end:idle@0", "start:blink@1", "complete:blink@1", "end:blink@1"}));
  EXPECT_EQ(skeleton->SetAnimation(0, "missing", true), nullptr);

  // A listener that goes back to idle on completion, as a mascot does; time scale halves the speed.
  events.clear();
  start = Frame();
  skeleton->SetTimeScale(0.5f);
  auto once = skeleton->SetAnimation(1, "cheer", false);
  once->onComplete = [skeleton](engine::TrackEntry&) { skeleton->SetAnimation(1, "idle", true); };
  Frames(64);
  ASSERT_NE(skeleton->GetCurrent(1), nullptr);
  EXPECT_EQ(skeleton->GetCurrent(1)->animationName, "idle");
  EXPECT_EQ(events[1], "complete:cheer@64");
}

TEST_F(AnimTest, BonesByNameFollowTheSkeletonAndItsFlip) {
  RectTransform& r = RectTransform::CreateObject("Mascot");
  r.SetAnchoredPosition({100, 0});
  auto* skeleton = r.gameObject().AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonDataPath("EngineTests/Spine/mascot");
  engine::Bone* hand = skeleton->FindBone("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->Parent()->Name(), "body");
  EXPECT_EQ(hand->SkeletonPosition(), (engine::Vector2{40, 50}));
  skeleton->FindBone("body")->rotation = 90;  // the hand swings up and around
  EXPECT_NEAR(hand->SkeletonPosition().x, 0, 1e-4f);
  EXPECT_NEAR(hand->SkeletonPosition().y, 90, 1e-4f);
  skeleton->FindBone("body")->rotation = 0;
  skeleton->SetFlipX(true);
  EXPECT_EQ(skeleton->BoneWorldPosition(*hand).XY(), (engine::Vector2{60, 50}));
  EXPECT_EQ(skeleton->FindBone("tail"), nullptr);
}

TEST_F(AnimTest, ParticlesPlayStopAndDieOut) {
  RectTransform& r = RectTransform::CreateObject("Sparks");
  auto* particles = r.gameObject().AddComponent<engine::ParticleSystem>();
  particles->Stop(true);
  particles->SetEmission(32, 5);
  particles->SetLifetime(0.5f);
  particles->SetLoop(false);
  particles->SetDuration(0.25f);
  EXPECT_FALSE(particles->IsPlaying());
  particles->Play();
  EXPECT_EQ(particles->ParticleCount(), 5);  // the opening burst
  Frames(16);
  EXPECT_FALSE(particles->IsEmitting());  // its 0.25 s are over
  EXPECT_TRUE(particles->IsPlaying());    // but sparks are still alive
  EXPECT_EQ(particles->ParticleCount(), 5 + 8);
  Frames(32);
  EXPECT_FALSE(particles->IsPlaying());
  particles->Play();
  particles->Stop(true);
  EXPECT_EQ(particles->ParticleCount(), 0);
}

}  // namespace

namespace {

class SkeletonPoseTest : public AnimTest {
 protected:
  engine::SkeletonAnimation& Puppet() {
    RectTransform& r = RectTransform::CreateObject("Puppet");
    auto* skeleton = r.gameObject().AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataPath("EngineTests/Spine/puppet");
    return *skeleton;
  }
};

TEST_F(SkeletonPoseTest, KeysPoseTheirBonesOnTheGameClockAndUnkeyedBonesRest) {
  engine::SkeletonAnimation& puppet = Puppet();
  engine::Bone& arm = *puppet.FindBone("arm");
  engine::Bone& head = *puppet.FindBone("head");
  auto wave = puppet.SetAnimation(0, "wave", true);
  ASSERT_NE(wave, nullptr);
  Frames(16);  // 0.25 s: a quarter of the way, halfway to the first key
  EXPECT_NEAR(arm.rotation, 45, 1e-3f);
  EXPECT_NEAR(head.x, 5, 1e-3f);
  EXPECT_NEAR(head.scaleX, 1.5f, 1e-3f);
  // A turned parent carries its child with it: the arm's tip, 10 units out, points up at 90 degrees.
  Frames(16);
  EXPECT_NEAR(arm.rotation, 90, 1e-3f);
  EXPECT_NEAR(arm.ToSkeleton({10, 0}).x, 30, 1e-3f);
  EXPECT_NEAR(arm.ToSkeleton({10, 0}).y, 30, 1e-3f);
  Frames(32 + 16);  // a loop and a quarter: the keys start over
  EXPECT_NEAR(arm.rotation, 45, 1e-3f);
  EXPECT_EQ(wave->completions, 1);

  // An eased clip that keys only the head: the arm goes back to its rest pose.
  puppet.SetAnimation(0, "nod", false);
  Frames(8);  // 0.125 s of 0.5: in-out sine is at 1 - cos(pi/4)) / 2
  EXPECT_NEAR(head.rotation, 40 * (1 - std::cos(engine::math::kPi / 4)) / 2, 1e-3f);
  EXPECT_EQ(arm.rotation, 0);
  EXPECT_EQ(head.x, 0);
  EXPECT_EQ(head.scaleX, 1);
  Frames(64);  // a clip that does not loop holds its last pose
  EXPECT_NEAR(head.rotation, 40, 1e-3f);
  puppet.SetAnimation(0, "still", false);
  Frames(1);
  EXPECT_EQ(head.rotation, 0);
}

TEST_F(SkeletonPoseTest, DurationsAreExactWhateverTheKeys) {
  engine::SkeletonAnimation& puppet = Puppet();
  int64_t start = Frame();
  int64_t completedAt = -1;
  auto nod = puppet.SetAnimation(0, "nod", false);
  nod->onComplete = [&](engine::TrackEntry&) { completedAt = Frame() - start; };
  EXPECT_FLOAT_EQ(nod->duration, 0.5f);
  Frames(40);
  EXPECT_EQ(completedAt, 32);
}

TEST_F(SkeletonPoseTest, UnusableDataIsDroppedWithALogLine) {
  engine::SkeletonAnimation& puppet = Puppet();
  const engine::SkeletonData& data = *puppet.Data();
  ASSERT_EQ(data.parts.size(), 3u);  // "ghost" sits on a bone that does not exist
  const engine::SkeletonAnimationData* nod = data.FindAnimation("nod");
  ASSERT_NE(nod, nullptr);
  ASSERT_EQ(nod->bones.size(), 1u);  // a ragged key list, an unknown ease and an unknown bone go
  EXPECT_EQ(nod->bones[0].bone, "head");
}

TEST_F(SkeletonPoseTest, PartsDrawInListOrderOnTheirBonesAndMirrorWithTheFlip) {
  engine::SkeletonAnimation& puppet = Puppet();
  engine::UiMesh mesh;
  puppet.Populate(mesh);
  // body, arm, head: three quads, and a batch per change of texture so the order holds.
  ASSERT_EQ(mesh.batches.size(), 3u);
  auto centre = [](const engine::UiMesh::Batch& b) {
    engine::Vector2 sum;
    for (const engine::Vertex& v : b.vertices) sum += v.position;
    return sum / static_cast<float>(b.vertices.size());
  };
  EXPECT_EQ(mesh.batches[0].vertices.size(), 4u);
  EXPECT_NEAR(centre(mesh.batches[0]).y, 20, 1e-3f);
  EXPECT_NEAR(centre(mesh.batches[1]).x, 40, 1e-3f);  // the arm bone at 30, the part 10 further out
  EXPECT_NEAR(centre(mesh.batches[2]).y, 60, 1e-3f);
  EXPECT_NEAR(mesh.batches[2].vertices[1].position.y - mesh.batches[2].vertices[0].position.y, 30, 1e-3f);

  puppet.SetFlipX(true);
  engine::UiMesh flipped;
  puppet.Populate(flipped);
  EXPECT_NEAR(centre(flipped.batches[1]).x, -40, 1e-3f);
}

}  // namespace
