/*
 * Turns WAV files under the resource root into 16-bit clips and shares them by path. Load asks its
 * cache first, decodes on a miss, and remembers either a weak reference or the fact that the path
 * failed. Decoding hands its samples to FromSamples, which also works out the clip's length.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Decodes a WAV file to 16-bit samples with SDL alone, so headless runs need no audio device.
std::shared_ptr<AudioClip> DecodeWav(const std::filesystem::path& file, std::string name) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
    Log::Warning("[Audio] cannot decode " + file.string() + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  int channels = spec.channels;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0) {
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for len_mult times the input; afterwards only
  // len_cvt bytes of it count. For example, 1000 8-bit samples come out as 2000 bytes, hence 1000
  // int16_t.
  std::vector<Uint8> data(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
  std::copy(buffer, buffer + length, data.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = data.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> samples(bytes / 2);
  std::memcpy(samples.data(), data.data(), samples.size() * 2);
  return AudioClip::FromSamples(std::move(name), std::move(samples), spec.freq, channels);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int frequency,
                                                  int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->frequency_ = std::max(frequency, 1);
  clip->channels_ = std::max(channels, 1);
  // The vector counts the values of all channels, so 88200 of them in stereo at 44100 Hz last one
  // second. The clamps above keep the divisor from being zero, and the size must be read before
  // the move below.
  clip->length_ = static_cast<float>(samples.size()) / static_cast<float>(clip->channels_ * clip->frequency_);
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) {
    // A failed path is not tried again, even if its file appears later.
    if (it->second.missing) return nullptr;
    // An expired reference falls through to a fresh decode, which overwrites this same entry.
    if (std::shared_ptr<AudioClip> held = it->second.clip.lock()) return held;
  }
  std::shared_ptr<AudioClip> clip;
  if (Resources::IsSafeRelativePath(path)) {
    std::filesystem::path file = engine_.GetResources().Root() / (std::string(path) + ".wav");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
      clip = DecodeWav(file, std::string(path.substr(path.rfind('/') + 1)));
  }
  if (!clip) Log::Warning("[Audio] clip not found: " + std::string(path.substr(0, 120)));
  const Cached entry{.clip = clip, .missing = !clip};
  if (it != clips_.end()) it->second = entry;
  else clips_.emplace(std::string(path), entry);
  return clip;
}

}  // namespace engine
