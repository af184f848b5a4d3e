// Audio devices: where sources' sounds go. Each source owns a voice that plays one clip at a time
// (music), and may start overlapping one-shots (effects) that stopping the voice cuts. The mixer
// device mixes its channels itself into SDL's audio output; the silent device plays nothing and records
// its recent calls with the time each was made, so tests can see what would have been heard.
#pragma once

#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class Engine;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Voices
  virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;

  // One-shots
  virtual void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
  virtual void StopOneShots(int voice) = 0;
  // One-shots of the voice still sounding.
  virtual int OneShotCount(int voice) const = 0;
};

struct AudioCall {
  enum class Kind { Play, Stop, Volume, OneShot, StopOneShots };
  Kind kind;
  int voice = 0;
  std::string clip;
  float volume = 0;
  bool loop = false;
  double time = 0;  // the engine's unscaled time of the call
};

class SilentAudioDevice final : public AudioDevice {
 public:
  explicit SilentAudioDevice(Engine& engine) : engine_(engine) {}

  void Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volume) override;
  void StopOneShots(int voice) override;
  int OneShotCount(int voice) const override;

  // Recorded calls, oldest first: the newest kKeptCalls at least, so a long headless run stays flat.
  static constexpr size_t kKeptCalls = 4096;
  const std::vector<AudioCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  struct Sounding {
    double start = 0;
    float length = 0;
    bool loop = false;
    bool Active(double now) const { return loop || now < start + length - 1e-9; }
  };
  double Now() const;
  void Record(AudioCall::Kind kind, int voice, const AudioClip* clip, float volume, bool loop);

  Engine& engine_;
  std::vector<AudioCall> calls_;
  std::map<int, Sounding> voices_;
  std::multimap<int, Sounding> oneShots_;
};

class MixerAudioDevice final : public AudioDevice {
 public:
  // Null (with an error log) when no audio output can be opened.
  static std::unique_ptr<MixerAudioDevice> Open();
  ~MixerAudioDevice() override;

  void Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volume) override;
  void StopOneShots(int voice) override;
  int OneShotCount(int voice) const override;

 private:
  using Pcm = std::vector<int16_t>;  // the output's format: interleaved stereo at its rate
  struct Channel {
    std::shared_ptr<const Pcm> pcm;  // replaced and released only on the main thread
    size_t position = 0;
    int volume = 0;  // 0 .. kFullVolume
    bool loop = false;
    bool playing = false;
    int owner = 0;  // one-shot channels: the voice that started it
  };
  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<const Pcm> pcm;
  };

  explicit MixerAudioDevice(unsigned device) : device_(device) {}
  static void OnAudio(void* self, unsigned char* stream, int bytes);
  void Mix(int16_t* out, size_t samples);
  std::shared_ptr<const Pcm> PcmFor(const std::shared_ptr<const AudioClip>& clip);
  void DropUnheldClips();
  void Start(Channel& channel, std::shared_ptr<const Pcm> pcm, bool loop, float volume);  // audio locked
  Channel& VoiceChannel(int voice);
  const Channel& VoiceChannel(int voice) const;

  unsigned device_;  // SDL_AudioDeviceID; the callback runs on SDL's thread with it locked
  int frequency_ = 0;
  std::vector<Channel> channels_;
  std::map<const AudioClip*, Converted> clips_;
  std::vector<int32_t> mixed_;  // the callback's sums, before clipping
};

}  // namespace engine
