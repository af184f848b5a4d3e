#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace engine {

double SilentAudioDevice::Now() const { return engine_.GetTime().unscaledTime; }

void SilentAudioDevice::Record(AudioCall::Kind kind, int voice, const AudioClip* clip, float volume, bool loop) {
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
  oneShots_.insert({voice, {Now(), clip ? clip->Length() : 0.f, false}});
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
