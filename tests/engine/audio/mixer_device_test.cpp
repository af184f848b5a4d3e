// The mixer device's own mixing, heard through SDL's file-writing audio driver: volumes scale, sounds
// add up and clip at full scale, a one-shot plays every sample once beside looping music, and a full set
// of one-shot channels drops the next sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioClip;
using engine::MixerAudioDevice;

std::shared_ptr<const AudioClip> Constant(int16_t level, double seconds) {
  const size_t frames = static_cast<size_t>(seconds * 44100);
  return AudioClip::FromSamples("level" + std::to_string(level), std::vector<int16_t>(frames * 2, level), 44100, 2);
}

bool Within(double seconds, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class MixerDeviceTest : public ::testing::Test {
 protected:
  MixerDeviceTest() {
    output_ = folder_.Path() / "heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    device_ = MixerAudioDevice::Open();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  std::vector<int16_t> Heard() {
    device_.reset();
    std::ifstream in(output_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  testing_support::TempDir folder_;
  std::filesystem::path output_;
  std::unique_ptr<MixerAudioDevice> device_;
};

TEST_F(MixerDeviceTest, VoicesAndOneShotsMixAtTheirVolumesAndClip) {
  if (!device_) GTEST_SKIP() << "this SDL has no file-writing audio driver";
  auto music = Constant(10000, 0.2);
  auto hit = Constant(30000, 0.05);
  device_->Play(1, music, true, 0.5f);
  device_->PlayOneShot(1, hit, 1.0f);
  EXPECT_EQ(device_->OneShotCount(1), 1);
  ASSERT_TRUE(Within(10, [&] { return device_->OneShotCount(1) == 0; }));
  EXPECT_TRUE(device_->IsPlaying(1)) << "looping music plays on";
  device_->Stop(1);
  EXPECT_FALSE(device_->IsPlaying(1));

  size_t clipped = 0, musicAlone = 0, other = 0;
  for (int16_t s : Heard()) {
    if (s == 32767) ++clipped;
    else if (s == 5000) ++musicAlone;
    else if (s != 0) ++other;
  }
  EXPECT_EQ(clipped, hit->Samples().size()) << "every sample of the one-shot, added to the music and clipped";
  EXPECT_GT(musicAlone, 0u);
  EXPECT_EQ(other, 0u);
}

TEST_F(MixerDeviceTest, AFullSetOfOneShotChannelsDropsTheNextSound) {
  if (!device_) GTEST_SKIP() << "this SDL has no file-writing audio driver";
  auto longHit = Constant(100, 2.0);
  for (int i = 0; i < 30; ++i) device_->PlayOneShot(i < 20 ? 1 : 2, longHit, 1.0f);
  EXPECT_EQ(device_->OneShotCount(1), 20);
  EXPECT_EQ(device_->OneShotCount(2), 4) << "24 one-shot channels in all";
  device_->StopOneShots(1);
  EXPECT_EQ(device_->OneShotCount(1), 0);
  EXPECT_EQ(device_->OneShotCount(2), 4) << "another voice's one-shots play on";
}

}  // namespace
