// Audio clips: decoded sounds by resource path ("Audio/click" finds Audio/click.wav), with
// their length. The same clip serves the real mixer and the silent device of headless runs, which
// needs only the length. A clip is shared per path while anyone holds it: the cache does not keep it,
// so a chapter's music is freed once no source plays it (whoever wants a clip kept holds it).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AudioClip {
 public:
  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  // Decoded 16-bit samples, interleaved, for the mixer.
  const std::vector<int16_t>& Samples() const { return samples_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

  // A clip made from samples (generated sounds, tests).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int frequency,
                                                int channels);

 private:
  friend class AudioClips;
  std::string name_;
  float length_ = 0;
  std::vector<int16_t> samples_;
  int frequency_ = 44100;
  int channels_ = 2;
};

class AudioClips final : public EngineService {
 public:
  explicit AudioClips(Engine& engine) : engine_(engine) {}
  static AudioClips& Get() { return Engine::Current().GetService<AudioClips>(); }

  // Null (one warning per path) when missing or undecodable.
  std::shared_ptr<AudioClip> Load(std::string_view path);

 private:
  Engine& engine_;
  struct Cached {
    std::weak_ptr<AudioClip> clip;
    bool missing = false;  // warned about once
  };
  std::map<std::string, Cached, std::less<>> clips_;
};

}  // namespace engine
