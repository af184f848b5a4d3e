// AudioSource: a component that plays sounds on its own voice: one clip at a time (looping music), and
// overlapping one-shots (effects) that Stop cuts too. It plays through the engine's audio system: the
// mixer when the program opened one, the silent, recording device otherwise (headless runs, tests).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

class AudioClip;

class AudioSystem final : public EngineService {
 public:
  explicit AudioSystem(Engine& engine);
  static AudioSystem& Get() { return Engine::Current().GetService<AudioSystem>(); }

  AudioDevice& Device() { return *device_; }
  // The silent device while it is the one in use, else null.
  SilentAudioDevice* Silent() { return silent_; }
  // Switches to the SDL mixer; false (staying silent) when no output can be opened.
  bool OpenMixer();
  int NewVoice() { return nextVoice_++; }

 private:
  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  SilentAudioDevice* silent_ = nullptr;
  int nextVoice_ = 1;
};

class AudioSource : public Component {
 public:
  // Clip
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  // Loads by resource path ("Audio/bgm_main"); a missing clip clears it.
  void SetClip(std::string_view path);
  bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  float Volume() const { return volume_; }
  void SetVolume(float v);

  // Playback
  void Play();
  // Stops the clip and every one-shot this source started.
  void Stop();
  bool IsPlaying() const;
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  int Voice() const { return voice_; }

  void VisitFields(Fields& fields) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int VoiceId();

  std::shared_ptr<AudioClip> clip_;
  std::string clipPath_;
  bool loop_ = false;
  float volume_ = 1;
  bool playOnAwake_ = false;
  int voice_ = 0;
};

}  // namespace engine
