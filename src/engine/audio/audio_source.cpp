/*
 * Gives a source its voice number and forwards its playback to whichever device the audio system
 * holds. The system starts with the silent device and may swap in the mixer; sources fetch the
 * device anew on each call, so they follow the swap. Voice 0 means none was needed yet, so
 * stopping or changing the volume before the first play does not reach the device.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  auto silent = std::make_unique<SilentAudioDevice>(engine_);
  silent_ = silent.get();
  device_ = std::move(silent);
}

bool AudioSystem::OpenMixer() {
  std::unique_ptr<MixerAudioDevice> mixer = MixerAudioDevice::Open();
  if (!mixer) return false;
  device_ = std::move(mixer);
  // The assignment above destroyed the silent device, so this pointer to it must go too.
  silent_ = nullptr;
  return true;
}

void AudioSource::SetClip(std::string_view path) {
  // VisitFields passes a view of clipPath_ itself, so the text is copied before that string is
  // replaced.
  std::string copy(path);
  clipPath_ = std::move(copy);
  clip_ = clipPath_.empty() ? nullptr : AudioClips::Get().Load(clipPath_);
}

int AudioSource::VoiceId() {
  if (voice_ == 0) voice_ = AudioSystem::Get().NewVoice();
  return voice_;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  if (voice_ != 0) AudioSystem::Get().Device().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (!clip_ || !IsActiveAndEnabled()) return;
  AudioSystem::Get().Device().Play(VoiceId(), clip_, loop_, volume_);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  AudioDevice& device = AudioSystem::Get().Device();
  device.Stop(voice_);
  device.StopOneShots(voice_);
}

bool AudioSource::IsPlaying() const { return voice_ != 0 && AudioSystem::Get().Device().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  // The volume is worked out once, at the start: a source at 0.5 with a scale of 0.5 plays the
  // shot at 0.25.
  AudioSystem::Get().Device().PlayOneShot(VoiceId(), clip, volume_ * std::clamp(volumeScale, 0.f, 1.f));
}

void AudioSource::OnEnabled() {
  if (playOnAwake_) Play();
}

// A disabled or destroyed source falls silent.
void AudioSource::OnDisabled() {
  // Asking first spares an idle source a needless stop, which the silent device would record.
  if (voice_ != 0 && (IsPlaying() || AudioSystem::Get().Device().OneShotCount(voice_) > 0)) Stop();
}

void AudioSource::VisitFields(Fields& fields) {
  fields.Value("clip", clipPath_);
  if (fields.IsReading()) SetClip(std::string_view(clipPath_));
  fields.Value("loop", loop_);
  fields.Value("volume", volume_);
  fields.Value("playOnAwake", playOnAwake_);
}

}  // namespace engine
