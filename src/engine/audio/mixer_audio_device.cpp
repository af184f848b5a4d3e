/*
 * Mixes clips in software into SDL's audio output. Playing a clip first converts it to the
 * output's rate and to stereo, through a cache, then puts the result on a channel; SDL's callback
 * adds the playing channels together into each buffer. Both threads share the channels, so once
 * the device runs, the other methods touch them only under AudioLock, while the callback already
 * runs with the device locked. The conversion cache is not used by the callback and is accessed
 * without the lock.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Channels 0 .. kVoiceChannels-1 are kept for voices; the rest take one-shots.
constexpr int kVoiceChannels = 8;
constexpr int kChannels = 32;
constexpr int kFullVolume = 128;
constexpr int kOutputChannels = 2;

// Rounds to whole steps after clamping: 0.5 gives 64 and 0.3 gives 38.
int ChannelVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * kFullVolume)); }

// Holds SDL's audio lock for the scope: the callback never sees a channel half-changed.
class AudioLock {
 public:
  explicit AudioLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~AudioLock() { SDL_UnlockAudioDevice(device_); }
  // A copy would unlock the device a second time.
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("[Audio] cannot start audio: ") + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = kOutputChannels;
  want.samples = 1024;
  want.callback = &MixerAudioDevice::OnAudio;
  SDL_AudioSpec have{};
  // The device object is made first so the callback has it; the output may pick its own rate.
  auto device = std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(0));
  want.userdata = device.get();
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    Log::Warning(std::string("[Audio] cannot open the audio output: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->device_ = id;
  device->frequency_ = have.freq;
  device->channels_.resize(kChannels);
  device->mixed_.resize(static_cast<size_t>(have.samples) * kOutputChannels);
  // SDL opens a device paused. The callback may run from here on, so the rate, the channels and
  // the sum buffer must be ready by now.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  // Must come before the members are destroyed, since the callback uses them.
  SDL_CloseAudioDevice(device_);  // waits for a callback under way
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::OnAudio(void* self, unsigned char* stream, int bytes) {
  // SDL counts bytes, Mix counts 16-bit values with left and right separate: 4096 bytes are 2048
  // samples, or 1024 stereo frames.
  static_cast<MixerAudioDevice*>(self)->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2);
}

void MixerAudioDevice::Mix(int16_t* out, size_t samples) {
  if (mixed_.size() < samples) mixed_.resize(samples);  // sized at open; only a driver changing its mind grows it
  int32_t* sum = mixed_.data();
  std::fill_n(sum, samples, 0);
  for (Channel& c : channels_) {
    // The empty check matters for loops: wrapping to position 0 of an empty clip would read past
    // its end.
    if (!c.playing || !c.pcm || c.pcm->empty()) {
      c.playing = false;
      continue;
    }
    const Pcm& pcm = *c.pcm;
    for (size_t i = 0; i < samples; ++i) {
      // Tested before reading, so a clip that ends exactly with the buffer still counts as playing
      // until the next callback. A loop wraps in mid-buffer and leaves no gap.
      if (c.position >= pcm.size()) {
        if (!c.loop) {
          c.playing = false;
          break;
        }
        c.position = 0;
      }
      sum[i] += pcm[c.position++] * c.volume / kFullVolume;
    }
  }
  // Clipping waits for the full sum: 30000 + 10000 becomes 32767 instead of wrapping, and 30000 +
  // 10000 - 15000 stays an exact 25000.
  for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
}

void MixerAudioDevice::DropUnheldClips() {
  // A count of 1 is the cache's own reference. Erasing the entry does not cut a sound, as its
  // channel shares the converted samples.
  std::erase_if(clips_, [](const auto& entry) { return entry.second.clip.use_count() == 1; });
  // Finished channels give back what they played; a clip still sounding keeps its samples here.
  AudioLock lock(device_);
  for (Channel& c : channels_)
    if (!c.playing) c.pcm.reset();
}

std::shared_ptr<const MixerAudioDevice::Pcm> MixerAudioDevice::PcmFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return nullptr;
  // The raw pointer works as a key because the entry holds the clip, so its address cannot be
  // reused while the entry exists.
  if (auto it = clips_.find(clip.get()); it != clips_.end()) return it->second.pcm;
  // Only this cache still holds those clips (a chapter's music that no source plays any more).
  DropUnheldClips();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->Frequency(), AUDIO_S16SYS,
                        kOutputChannels, frequency_) < 0) {
    Log::Warning("[Audio] cannot convert " + std::string(clip->Name()) + ": " + SDL_GetError());
    return nullptr;
  }
  const size_t length = clip->Samples().size() * 2;
  std::vector<unsigned char> bytes(length * std::max(cvt.len_mult, 1));
  std::memcpy(bytes.data(), clip->Samples().data(), length);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // The size changes with rate and channels: a mono clip at 22050 Hz grows about fourfold for
  // stereo at 44100 Hz.
  const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  auto pcm = std::make_shared<Pcm>(converted / 2);
  std::memcpy(pcm->data(), bytes.data(), pcm->size() * 2);
  clips_[clip.get()] = Converted{clip, pcm};
  return pcm;
}

void MixerAudioDevice::Start(Channel& channel, std::shared_ptr<const Pcm> pcm, bool loop, float volume) {
  channel.pcm = std::move(pcm);
  channel.position = 0;
  channel.loop = loop;
  channel.volume = ChannelVolume(volume);
  channel.playing = true;
}

MixerAudioDevice::Channel& MixerAudioDevice::VoiceChannel(int voice) {
  // Voice numbers start at 1: voice 1 maps to channel 0, voice 8 to channel 7, and voice 9 wraps
  // round to channel 0.
  return channels_[static_cast<size_t>((voice - 1) % kVoiceChannels)];
}

const MixerAudioDevice::Channel& MixerAudioDevice::VoiceChannel(int voice) const {
  return channels_[static_cast<size_t>((voice - 1) % kVoiceChannels)];
}

void MixerAudioDevice::Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
  // Converted before the lock is taken, so the callback does not wait for it. If this fails, the
  // voice keeps what it was playing.
  auto pcm = PcmFor(clip);
  if (!pcm) return;
  AudioLock lock(device_);
  Start(VoiceChannel(voice), std::move(pcm), loop, volume);
}

void MixerAudioDevice::Stop(int voice) {
  AudioLock lock(device_);
  VoiceChannel(voice).playing = false;
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
  AudioLock lock(device_);
  VoiceChannel(voice).volume = ChannelVolume(volume);
}

bool MixerAudioDevice::IsPlaying(int voice) const {
  AudioLock lock(device_);
  return VoiceChannel(voice).playing;
}

void MixerAudioDevice::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volume) {
  auto pcm = PcmFor(clip);
  if (!pcm) return;
  AudioLock lock(device_);
  for (int c = kVoiceChannels; c < kChannels; ++c) {
    Channel& channel = channels_[c];
    if (channel.playing) continue;
    channel.owner = voice;
    Start(channel, std::move(pcm), false, volume);
    return;
  }
  // All busy: the sound is dropped.
}

void MixerAudioDevice::StopOneShots(int voice) {
  AudioLock lock(device_);
  for (int c = kVoiceChannels; c < kChannels; ++c)
    if (channels_[c].owner == voice) channels_[c].playing = false;
}

int MixerAudioDevice::OneShotCount(int voice) const {
  AudioLock lock(device_);
  int n = 0;
  // The owner stays set after a shot has ended, so playing must be checked as well.
  for (int c = kVoiceChannels; c < kChannels; ++c) n += channels_[c].owner == voice && channels_[c].playing;
  return n;
}

}  // namespace engine
