// Sound through the silent device: what was played on which voice, when, at what volume; clip
// lengths decide when a voice falls quiet; one-shots overlap and stopping the source cuts them.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioCall;
using engine::AudioSource;

class AudioTest : public testing_support::EngineTest {
 protected:
  AudioTest() {
    Frames(1);
    auto* o = engine::GameObject::Create("Audio");
    music_ = o->AddComponent<AudioSource>();
    effects_ = o->AddComponent<AudioSource>();
  }
  engine::SilentAudioDevice& Device() { return *engine::AudioSystem::Get().Silent(); }
  AudioSource* music_;
  AudioSource* effects_;
};

TEST_F(AudioTest, ClipsDecodeWithTheirExactLength) {
  auto click = engine::AudioClips::Get().Load("EngineTests/Audio/click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->Name(), "click");
  EXPECT_FLOAT_EQ(click->Length(), 0.25f);
  EXPECT_EQ(engine::AudioClips::Get().Load("EngineTests/Audio/click"), click);  // shared while held
  EXPECT_EQ(engine::AudioClips::Get().Load("EngineTests/Audio/none"), nullptr);
  EXPECT_EQ(engine::AudioClips::Get().Load("EngineTests/Audio/none"), nullptr);
  EXPECT_EQ(log_.Count("clip not found: EngineTests/Audio/none"), 1);

  // Once nobody holds it the clip is freed (the cache does not keep a chapter's music), and comes back.
  std::weak_ptr<engine::AudioClip> released = click;
  click.reset();
  EXPECT_TRUE(released.expired());
  auto again = engine::AudioClips::Get().Load("EngineTests/Audio/click");
  ASSERT_NE(again, nullptr);
  EXPECT_FLOAT_EQ(again->Length(), 0.25f);
}

TEST_F(AudioTest, ALongRunKeepsTheNewestCallsInBoundedRoom) {
  // A fade's volume on every frame of a long headless session.
  const size_t kept = engine::SilentAudioDevice::kKeptCalls;
  for (size_t i = 0; i < 5 * kept; ++i) Device().SetVolume(1, static_cast<float>(i % 100) / 100);
  const auto& calls = Device().Calls();
  EXPECT_GE(calls.size(), kept);
  EXPECT_LE(calls.capacity(), 2 * kept);
  EXPECT_FLOAT_EQ(calls.back().volume, static_cast<float>((5 * kept - 1) % 100) / 100);
  EXPECT_FLOAT_EQ(calls[calls.size() - 2].volume, static_cast<float>((5 * kept - 2) % 100) / 100);
}

TEST_F(AudioTest, VoicesPlayUntilTheirClipEndsUnlessLooping) {
  ASSERT_NE(engine::AudioSystem::Get().Silent(), nullptr);
  music_->SetClip("EngineTests/Audio/loop");
  music_->SetLoop(true);
  music_->SetVolume(0.8f);
  music_->Play();
  effects_->SetClip("EngineTests/Audio/click");
  effects_->Play();
  double start = Eng().GetTime().unscaledTime;
  EXPECT_TRUE(effects_->IsPlaying());
  Frames(15);
  EXPECT_TRUE(effects_->IsPlaying());
  Frames(1);  // 0.25 s
  EXPECT_FALSE(effects_->IsPlaying());
  Frames(64);
  EXPECT_TRUE(music_->IsPlaying());
  music_->SetVolume(3);  // clamped
  music_->Stop();
  EXPECT_FALSE(music_->IsPlaying());

  const auto& calls = Device().Calls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, AudioCall::Kind::Play);
  EXPECT_EQ(calls[0].clip, "loop");
  EXPECT_TRUE(calls[0].loop);
  EXPECT_FLOAT_EQ(calls[0].volume, 0.8f);
  EXPECT_DOUBLE_EQ(calls[0].time, start);
  EXPECT_NE(calls[0].voice, calls[1].voice);  // each source has its own voice
  EXPECT_EQ(calls[2].kind, AudioCall::Kind::Volume);
  EXPECT_FLOAT_EQ(calls[2].volume, 1.f);
  EXPECT_EQ(calls[3].kind, AudioCall::Kind::Stop);
}

TEST_F(AudioTest, OneShotsOverlapAndStopCutsThem) {
  auto click = engine::AudioClips::Get().Load("EngineTests/Audio/click");
  effects_->SetVolume(0.5f);
  effects_->PlayOneShot(click, 0.5f);
  Frames(8);
  effects_->PlayOneShot(click);
  EXPECT_EQ(Device().OneShotCount(effects_->Voice()), 2);
  Frames(8);  // the first has ended
  EXPECT_EQ(Device().OneShotCount(effects_->Voice()), 1);
  effects_->Stop();
  EXPECT_EQ(Device().OneShotCount(effects_->Voice()), 0);
  std::vector<float> volumes;
  for (const AudioCall& c : Device().Calls())
    if (c.kind == AudioCall::Kind::OneShot) volumes.push_back(c.volume);
  EXPECT_EQ(volumes, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(Device().Calls().back().kind, AudioCall::Kind::StopOneShots);
}

TEST_F(AudioTest, DisabledOrInactiveSourcesFallSilent) {
  music_->SetClip("EngineTests/Audio/loop");
  music_->SetLoop(true);
  music_->Play();
  music_->gameObject().SetActive(false);
  EXPECT_FALSE(music_->IsPlaying());
  music_->Play();  // an inactive source plays nothing
  EXPECT_FALSE(music_->IsPlaying());
  music_->gameObject().SetActive(true);
  music_->SetClip("EngineTests/Audio/none");
  Device().ClearCalls();
  music_->Play();  // no clip: nothing to play
  EXPECT_TRUE(Device().Calls().empty());
}

}  // namespace
