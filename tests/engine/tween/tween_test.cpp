// Tween timing on the manual clock (1/64 s frames): durations, delays, loops, sequences with
// intervals and callbacks, kill / complete / pause / restart, and the tie to the target's lifetime.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

class TweenTest : public testing_support::EngineTest {
 protected:
  // Tests start from a running engine, one frame in.
  TweenTest() : rect_(engine::RectTransform::CreateObject("Node")) { Frames(1); }
  engine::RectTransform& rect_;
};

TEST_F(TweenTest, CompletesInTheFrameItsDurationIsReached) {
  int completedAtFrame = -1;
  auto tween = Tweens::MoveAnchored(rect_, {100, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    completedAtFrame = static_cast<int>(engine::Time::FrameCount());
  });
  int64_t startFrame = engine::Time::FrameCount();
  Frames(16);
  EXPECT_NEAR(rect_.AnchoredPosition().x, 50, 1e-4f);
  Frames(15);
  EXPECT_EQ(completedAtFrame, -1);
  EXPECT_TRUE(tween.IsPlaying());
  Frames(1);
  EXPECT_EQ(completedAtFrame, startFrame + 32);
  EXPECT_EQ(rect_.AnchoredPosition(), (Vector2{100, 0}));
  EXPECT_FALSE(tween.IsActive());  // auto-killed
  tween.Kill();                    // a dead handle ignores calls
}

TEST_F(TweenTest, StartsFromTheValueAtItsStartAfterTheDelay) {
  auto tween = Tweens::Scale(rect_.transform(), 2.f, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear);
  rect_.SetLocalScale({1.5f, 1.5f, 1});  // changed during the delay: the tween starts from here
  Frames(16);
  EXPECT_EQ(rect_.LocalScale().x, 1.5f);
  Frames(8);
  EXPECT_NEAR(rect_.LocalScale().x, 1.75f, 1e-5f);
  Frames(8);
  EXPECT_EQ(rect_.LocalScale().x, 2);
  // The default ease is OutQuad: halfway in time is three quarters of the way.
  rect_.SetAnchoredPosition({0, 0});
  Tweens::MoveAnchoredY(rect_, 100, 1);
  Frames(32);
  EXPECT_NEAR(rect_.AnchoredPosition().y, 75, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCountSteps) {
  int steps = 0, completes = 0;
  Tweens::MoveAnchoredX(rect_, 10, 0.25f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  Frames(24);  // 1.5 loops: on the way back
  EXPECT_NEAR(rect_.AnchoredPosition().x, 5, 1e-4f);
  Frames(24);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(rect_.AnchoredPosition().x, 10);  // three yoyo loops end at the far end

  auto forever = Tweens::RotateLocal(rect_.transform(), 90, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
  Frames(64 * 10 + 16);
  EXPECT_NEAR(rect_.LocalRotation(), 45, 1e-3f);
  EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacksOnOneTimeline) {
  std::vector<std::string> events;
  auto* image = rect_.gameObject().AddComponent<engine::Image>();
  auto seq = Tweens::CreateSequence(&rect_.gameObject());
  seq.Append(Tweens::MoveAnchoredX(rect_, 100, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
       events.push_back("moved@" + std::to_string(engine::Time::FrameCount()));
     }))
      .Join(Tweens::Fade(*image, 0, 0.25f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { events.push_back("callback@" + std::to_string(engine::Time::FrameCount())); })
      .Append(Tweens::Scale(rect_.transform(), 3.f, 0.25f))
      .InsertCallback(0.125f, [&] { events.push_back("early@" + std::to_string(engine::Time::FrameCount())); });
  seq.OnComplete([&] { events.push_back("done@" + std::to_string(engine::Time::FrameCount())); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Frames(8);
  EXPECT_NEAR(image->Alpha(), 0.5f, 1e-4f);  // joined: runs with the move
  Frames(64);
  // Made in frame 1: 0.125 s is 8 frames later, the move ends at 16, the interval at 48, the scale at 64.
  EXPECT_EQ(events, (std::vector<std::string>{"early@9", "moved@17", "callback@49", "done@65"}));
  EXPECT_EQ(rect_.LocalScale().x, 3);
}

TEST_F(TweenTest, KillCompletePauseAndRestart) {
  int completes = 0, kills = 0;
  auto killed = Tweens::MoveAnchoredX(rect_, 100, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Frames(10);
  float at = rect_.AnchoredPosition().x;
  killed.Kill();
  Frames(70);
  EXPECT_EQ(rect_.AnchoredPosition().x, at);  // stays where it was
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);

  // Completing jumps to the end values and reports completion (how "stopping a fade completes it").
  auto* image = rect_.gameObject().AddComponent<engine::Image>();
  auto fade = Tweens::Fade(*image, 0, 1).OnComplete([&] { ++completes; });
  Frames(5);
  fade.Complete();
  EXPECT_EQ(image->Alpha(), 0);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::Kill(image, true), 0);  // already gone

  auto paused = Tweens::MoveAnchoredY(rect_, 64, 1).SetEase(Ease::Linear).SetAutoKill(false);
  Frames(32);
  paused.Pause();
  Frames(100);
  EXPECT_NEAR(rect_.AnchoredPosition().y, 32, 1e-3f);
  paused.Play();
  Frames(32);
  EXPECT_TRUE(paused.IsComplete());
  EXPECT_TRUE(paused.IsActive());  // kept for a restart
  paused.Restart();
  EXPECT_EQ(rect_.AnchoredPosition().y, 0);
  Frames(16);
  EXPECT_NEAR(rect_.AnchoredPosition().y, 16, 1e-3f);

  // Kill by target, completing: every tween on the object ends at its end value.
  EXPECT_EQ(Tweens::Kill(&rect_, true), 1);
  EXPECT_EQ(rect_.AnchoredPosition().y, 64);
  EXPECT_FALSE(Tweens::IsTweening(&rect_));
}

TEST_F(TweenTest, ARestartedSequenceReplaysFromItsStartValues) {
  auto* image = rect_.gameObject().AddComponent<engine::Image>();
  image->SetAlpha(0);
  int calls = 0;
  engine::Sequence seq = Tweens::CreateSequence(&rect_);
  seq.Append(Tweens::Fade(*image, 1, 0.25f).SetEase(Ease::Linear));
  seq.AppendCallback([&] { ++calls; });
  seq.Append(Tweens::MoveAnchoredX(rect_, 64, 1).SetEase(Ease::Linear));
  seq.SetLoops(-1);
  Frames(40);  // the fade and the callback done, the move under way
  seq.Pause();
  EXPECT_EQ(image->Alpha(), 1);
  EXPECT_EQ(calls, 1);
  seq.Restart();
  EXPECT_EQ(image->Alpha(), 0);
  EXPECT_EQ(rect_.AnchoredPosition().x, 0);
  Frames(8);
  EXPECT_NEAR(image->Alpha(), 0.5f, 1e-3f);
  Frames(16);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, EndsSilentlyWithItsTarget) {
  int completes = 0, kills = 0;
  Tweens::MoveAnchoredX(rect_, 100, 0.5f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Tweens::DelayedCall(&rect_, 0.25f, [&] { ++completes; });
  Frames(4);
  engine::Destroy(&rect_.gameObject());
  Frames(64);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTimeIgnoresTheTimeScaleAndDelayedCallsFireOnTime) {
  engine::Time::SetTimeScale(0);
  Tweens::MoveAnchoredX(rect_, 10, 0.25f).SetUnscaledTime(true).SetEase(Ease::Linear);
  int called = -1;
  Tweens::DelayedCall(nullptr, 0.25f, [&] { called = static_cast<int>(engine::Time::FrameCount()); });
  Frames(16);
  EXPECT_EQ(rect_.AnchoredPosition().x, 10);
  EXPECT_EQ(called, -1);  // game time is frozen
  engine::Time::SetTimeScale(1);
  int64_t resumed = engine::Time::FrameCount();
  Frames(16);
  EXPECT_EQ(called, resumed + 16);
}

TEST_F(TweenTest, PathsNumbersAndRelativeRotation) {
  rect_.transform().SetPosition({0, 0, 0});
  // Two legs of 3 and 1 units: at half the time the point is 2 units along, on the first leg.
  Tweens::MovePath(rect_.transform(), {{3, 0, 0}, {3, 1, 0}}, 1).SetEase(Ease::Linear);
  Frames(32);
  EXPECT_NEAR(rect_.transform().Position().x, 2, 1e-4f);
  Frames(32);
  EXPECT_NEAR(rect_.transform().Position().y, 1, 1e-4f);

  std::vector<int> shown;
  Tweens::Number(nullptr, 3, 0, 0.75f, [&](float v) {
    int n = static_cast<int>(std::ceil(v));
    if (shown.empty() || shown.back() != n) shown.push_back(n);
  }).SetEase(Ease::Linear);
  Frames(48);
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));

  rect_.SetLocalRotation(30);
  Tweens::RotateLocal(rect_.transform(), 90, 0.25f).SetRelative();
  Frames(16);
  EXPECT_NEAR(rect_.LocalRotation(), 120, 1e-4f);
}

}  // namespace
