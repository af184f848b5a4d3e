#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace engine {

double SilentAudioDevice::Now() const { return engine_.GetTime().unscaledTime; }

void SilentAudioDevice::Record(AudioCall::Kind kind, int voice, const AudioClip* clip, float volume, bool loop) {
  // A fade sets two voices' volume every frame: dropping the older half now and then keeps the record
  // bounded at one allocation.
  if (calls_.size() == 2 * kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls);
  calls_.push_back({kind, voice, clip ? clip->Name() : std::string(), volume, loop, Now()});
}

void SilentAudioDevice::Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
  Record(AudioCall::Kind::Play, voice, clip.get(), volume, loop);
  voices_[voice] = {Now(), clip ? clip->Length() : 0.f, loop};
}

void SilentAudioDevice::Stop(int voice) {
  Record(AudioCall::Kind::Stop, voice, nullptr, 0, false);
  voices_.erase(voice);
}

void SilentAudioDevice::SetVolume(int voice, float volume) {
  Record(AudioCall::Kind::Volume, voice, nullptr, volume, false);
}

bool SilentAudioDevice::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.Active(Now());
}

void SilentAudioDevice::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volume) {
  Record(AudioCall::Kind::OneShot, voice, clip.get(), volume, false);
  // Ended one-shots go here: nothing else stops them, and a long run plays thousands.
  const double now = Now();
  std::erase_if(oneShots_, [now](const auto& entry) { return !entry.second.Active(now); });
  oneShots_.insert({voice, {now, clip ? clip->Length() : 0.f, false}});
}

void SilentAudioDevice::StopOneShots(int voice) {
  Record(AudioCall::Kind::StopOneShots, voice, nullptr, 0, false);
  oneShots_.erase(voice);
}

int SilentAudioDevice::OneShotCount(int voice) const {
  int n = 0;
  auto [first, last] = oneShots_.equal_range(voice);
  for (auto it = first; it != last; ++it) n += it->second.Active(Now());
  return n;
}

}  // namespace engine
