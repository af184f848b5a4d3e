// WaitAnimFinish on the manual clock (1/64 s frames): the remaining time of the named or default clip
// plus 0.001 s, or one frame when there is no such clip.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "foundation/core/wait_anim_finish.h"
#include "support/engine_fixture.h"

namespace {

// Provides one player with a 32-frame "open" clip as the default and a 16-frame "close" clip, at
// 64 frames a second.
class WaitAnimFinishTest : public testing_support::EngineTest {
 protected:
  WaitAnimFinishTest() {
    Frames(1);
    animation = engine::GameObject::Create("dialog")->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip{.name = "open", .length = 0.5f});
    animation->AddClip(engine::AnimationClip{.name = "close", .length = 0.25f});
    animation->SetDefaultClip("open");
  }
  // Frames from the call to the callback.
  int64_t FramesUntilCallback(engine::Animation* target, std::string clip) {
    const int64_t start = engine::Time::FrameCount();
    int64_t at = -1;
    KivSDK::WaitAnimFinish(target, std::move(clip), [&] { at = engine::Time::FrameCount(); }, animation);
    // The 200-frame limit keeps a callback that never comes from hanging the test. The result is
    // then negative and matches none of the expected counts.
    for (int i = 0; i < 200 && at < 0; ++i) Frames(1);
    return at - start;
  }
  engine::Animation* animation = nullptr;
};

TEST_F(WaitAnimFinishTest, WaitsForTheRestOfTheClip) {
  struct Case {
    const char* what;
    bool playDefault;
    int framesPlayed;
    const char* clip;
    int64_t frames;
  };
  // The extra 0.001 s pushes each wait one frame past the clip. "close" lasts 0.25 s, exactly 16
  // frames, so 0.251 s is first reached in frame 17. "open" after 16 of its 32 frames also has
  // 0.25 s left, hence 17 again.
  const Case cases[] = {
      {"named clip, not playing: started, whole length", false, 0, "close", 17},
      {"default clip playing automatically, 16 frames in", true, 16, "", 17},
      {"no clip name and the default clip not playing", false, 0, "", 1},
      {"a clip the player does not have", false, 0, "fade", 1},
  };
  for (const Case& c : cases) {
    // The cases share one player and the call itself may start a clip, so each case begins by
    // stopping it.
    animation->Stop();
    animation->SetPlayAutomatically(c.playDefault);
    if (c.playDefault) animation->Play();
    Frames(c.framesPlayed);
    EXPECT_EQ(FramesUntilCallback(animation, c.clip), c.frames) << c.what;
  }
  // Null is passed as the player to wait for, while the last argument inside the helper stays the
  // fixture's live component.
  EXPECT_EQ(FramesUntilCallback(nullptr, "open"), 1) << "no player at all";
}

}  // namespace
