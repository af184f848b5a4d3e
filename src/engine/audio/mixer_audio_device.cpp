#include <SDL.h>
#include <SDL_mixer.h>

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

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("[Audio] cannot start audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("[Audio] cannot open the audio output: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kVoiceChannels);
  auto device = std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
  device->oneShotOwner_.assign(kChannels, 0);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(converted.chunk));
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::DropUnheldChunks() {
  std::erase_if(chunks_, [](const auto& entry) {
    const Converted& converted = entry.second;
    if (converted.clip.use_count() > 1) return false;
    for (int c = 0; c < kChannels; ++c)
      if (Mix_Playing(c) && Mix_GetChunk(c) == converted.chunk) return false;
    Mix_FreeChunk(static_cast<Mix_Chunk*>(converted.chunk));
    return true;
  });
}

void* MixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return nullptr;
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  // Only this cache still holds those clips (a chapter's music that no source plays any more).
  DropUnheldChunks();
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, clip->Channels(), clip->Frequency(), format, channels, freq) < 0)
    return nullptr;
  Converted converted;
  converted.clip = clip;
  size_t length = clip->Samples().size() * 2;
  converted.bytes.resize(length * std::max(cvt.len_mult, 1));
  std::memcpy(converted.bytes.data(), clip->Samples().data(), length);
  cvt.buf = converted.bytes.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  Uint32 bytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), bytes);
  void* chunk = converted.chunk;
  chunks_[clip.get()] = std::move(converted);
  return chunk;
}

int MixerAudioDevice::ChannelOf(int voice) const { return (voice - 1) % kVoiceChannels; }

void MixerAudioDevice::Play(int voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
  auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
  if (!chunk) return;
  int channel = ChannelOf(voice);
  Mix_Volume(channel, MixVolume(volume));
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioDevice::Stop(int voice) { Mix_HaltChannel(ChannelOf(voice)); }

void MixerAudioDevice::SetVolume(int voice, float volume) { Mix_Volume(ChannelOf(voice), MixVolume(volume)); }

bool MixerAudioDevice::IsPlaying(int voice) const { return Mix_Playing(ChannelOf(voice)) != 0; }

void MixerAudioDevice::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volume) {
  auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);  // a free unreserved channel
  if (channel < 0) return;                      // all busy: the sound is dropped
  Mix_Volume(channel, MixVolume(volume));
  oneShotOwner_[channel] = voice;
}

void MixerAudioDevice::StopOneShots(int voice) {
  for (int c = kVoiceChannels; c < kChannels; ++c)
    if (oneShotOwner_[c] == voice) Mix_HaltChannel(c);
}

int MixerAudioDevice::OneShotCount(int voice) const {
  int n = 0;
  for (int c = kVoiceChannels; c < kChannels; ++c) n += oneShotOwner_[c] == voice && Mix_Playing(c);
  return n;
}

}  // namespace engine
