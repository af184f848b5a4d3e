/*
 * Plays music on two sources that trade roles and effects on a third, all created by Init. PlayBGM
 * either swaps the clip on the active source or records a fade; OnLateUpdate then steps that fade,
 * and when the outgoing volume has reached zero the two music references are exchanged. The music
 * switch, StopBGM and PlayBGM all work on the same fade record, so a change to one has to allow
 * for a fade left by another. Before Init the source references are empty, and PlayBGM and
 * PlaySound return false.
 */
#include "ui/audio/audio_manager.h"

#include <algorithm>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/core/game_event_component.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/texts/game_settings.h"
#include "ui/audio/audio_events.h"

namespace {

constexpr std::string_view kLog = "[VAudioManager]";

// Default stream formatting keeps the log short: 1.0 is written as "1" and 0.5 as "0.5".
std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

const char* Bool(bool v) { return v ? "True" : "False"; }

}  // namespace

// The first call passes because `last` starts at minus infinity. With cd 0.2, a play at 10.0 is
// accepted, one at 10.1 is dropped without moving `last`, and one at 10.25 is accepted and starts
// a new window. Asking is what restarts the window, so ask once for each attempt.
bool VAudioManager::SoundCD::InCD() {
  const double now = engine::Time::UnscaledTime();
  if (now - last < cd) return true;
  last = now;
  return false;
}

// --- set-up ------------------------------------------------------------------------------------

void VAudioManager::Init() {
  // A second run would add more sources and register the listeners again.
  if (IsInited()) return;
  engine::GameObject& object = gameObject();
  engine::AudioSource* music = object.GetComponent<engine::AudioSource>();
  if (!music) music = object.AddComponent<engine::AudioSource>();
  music->SetVolume(1);
  ActiveBgmAudioSource = music;
  CrossFadeAudioSource = object.AddComponent<engine::AudioSource>();
  engine::AudioSource* sound = object.AddComponent<engine::AudioSource>();
  sound->SetLoop(false);
  SoundAudioSource = sound;
  GetEventComp()->Listen<GameEvents::UpdateAudioByAd>(
      [this](GameEvents::UpdateAudioByAd& e) { OnUpdateAudioByAd(e.on); });
  // The player's switches: the stored values at once, then every change.
  VGameSettings::Instance();
  GetEventComp()->Listen<VSettingEvents::MusicEnabled>(
      [this](VSettingEvents::MusicEnabled& e) { OnMusicEnabled(e.enabled); });
  GetEventComp()->Listen<VSettingEvents::SoundEnabled>(
      [this](VSettingEvents::SoundEnabled& e) { OnSoundEnabled(e.enabled); });
}

// Whatever the loader returns is stored, so a null result is kept too and that name is not loaded
// again.
std::shared_ptr<engine::AudioClip> VAudioManager::LoadClip(std::string_view name) {
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClips::Get().Load("Audio/" + std::string(name));
  clips.emplace(std::string(name), clip);
  return clip;
}

// --- switches ----------------------------------------------------------------------------------

void VAudioManager::OnMusicEnabled(bool enabled) {
  // Stored before the source check, because PlayBGM and StopBGM read the flag even if no source
  // was there to act on.
  musicEnabled = enabled;
  engine::AudioSource* active = ActiveBgmAudioSource.Get();
  if (!active) return;
  if (enabled) {
    if (active->Clip() && !active->IsPlaying()) active->Play();
    return;
  }
  // Mid cross-fade the incoming track would go on sounding with music off: it takes over now, silent,
  // and is the track that resumes when music comes back.
  if (crossFadeHandle && crossFadeHandle->crossFade) {
    if (engine::AudioSource* incoming = crossFadeHandle->to.Get()) {
      incoming->SetVolume(crossFadeHandle->target);
      incoming->Stop();
      ActiveBgmAudioSource = incoming;
      CrossFadeAudioSource = active;
      active->SetVolume(0);
    }
    // With the roles already exchanged, there is nothing left for StepFade to do.
    crossFadeHandle.reset();
  }
  // `active` was read before any exchange above, so this stops the outgoing source as well as the
  // incoming one. A plain fade-out is not cancelled here: StepFade still finishes it and clears
  // the clip.
  active->Stop();
}

void VAudioManager::OnSoundEnabled(bool enabled) {
  soundEnabled = enabled;
  // Stops the one-shots still sounding; turning the switch back on restarts none of them.
  if (!enabled)
    if (engine::AudioSource* sound = SoundAudioSource.Get()) sound->Stop();
}

// Works by volume alone, without pausing or stopping the source. The level restored is 1, the
// volume that PlayLevelBGM, PlayClearBGM and PlayMainBGM ask for.
void VAudioManager::OnUpdateAudioByAd(bool on) {
  if (engine::AudioSource* active = ActiveBgmAudioSource.Get()) active->SetVolume(on ? 1.f : 0.f);
}

// --- music -------------------------------------------------------------------------------------

bool VAudioManager::PlayBGM(const std::string& name, bool loop, float volume) {
  const std::string facts =
      name + ",loop:" + Bool(loop) + ",volume:" + Number(volume) + ",CrossFadeDuration:" + Number(CrossFadeDuration);
  if (debugInfo) debugInfo("audio", "bgm:" + facts);
  engine::Log::Info(std::string(kLog) + "play background music:" + facts);
  engine::AudioSource* active = ActiveBgmAudioSource.Get();
  engine::AudioSource* incoming = CrossFadeAudioSource.Get();
  // Not kept with the effects: a track lives while a source holds it, so the last chapter's music goes.
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClips::Get().Load("Audio/" + name);
  // Clips are compared by pointer, so a repeat request is recognised when the loader returns the
  // same object. This test comes before the reset below, so a refused request leaves a running
  // fade as it was.
  if (!clip || !active || !incoming || active->Clip() == clip) return false;
  crossFadeHandle.reset();
  if (CrossFadeDuration > 0) {
    engine::Log::Info(std::string(kLog) + "play audio crossfade----");
    incoming->SetClip(clip);
    incoming->SetLoop(loop);
    incoming->SetVolume(0);
    if (!musicEnabled) return false;
    incoming->Play();
    // The fade starts from the volume the active source has now, which avoids a jump. If an
    // earlier fade had brought it down to 0.5, the new one runs from 0.5 to 0.
    crossFadeHandle = Fade{.crossFade = true, .from = active, .to = incoming, .fromStart = active->Volume(),
                           .target = volume, .duration = CrossFadeDuration};
    return true;
  }
  engine::Log::Info(std::string(kLog) + "play audio directly----");
  active->SetClip(clip);
  active->SetLoop(loop);
  active->SetVolume(volume);
  // The new clip is already on the active source, so OnMusicEnabled(true) will start it. In the
  // cross-fade branch the active source still holds the old clip.
  if (!musicEnabled) return false;
  active->Play();
  return true;
}

void VAudioManager::StopBGM(float seconds) {
  if (!musicEnabled) return;
  engine::AudioSource* active = ActiveBgmAudioSource.Get();
  if (!active) return;
  crossFadeHandle.reset();
  // Handled apart from the fade, since StepFade divides by the duration. The clip stays on the
  // source here, while a timed fade-out ends by clearing it.
  if (seconds <= 0) {
    active->Stop();
    return;
  }
  crossFadeHandle =
      Fade{.crossFade = false, .from = active, .to = {}, .fromStart = active->Volume(), .target = 0, .duration = seconds};
}

void VAudioManager::OnLateUpdate() {
  if (crossFadeHandle) StepFade(*crossFadeHandle);
}

// Moves the volumes linearly with unscaled time. For a 2 second cross-fade from 1 to a target of
// 1, after 0.5 seconds t is 0.25, the outgoing source is at 0.75 and the incoming one at 0.25.
// `fade` refers into crossFadeHandle, so it must not be read once the handle is reset.
void VAudioManager::StepFade(Fade& fade) {
  engine::AudioSource* from = fade.from.Get();
  if (!from) {
    crossFadeHandle.reset();
    return;
  }
  if (fade.crossFade) {
    engine::AudioSource* to = fade.to.Get();
    // Tested before the volumes move, so the exchange comes on the update after the one that
    // brought the outgoing volume to 0.
    if (!to || from->Volume() <= 0) {
      // The incoming track takes over; the outgoing source keeps playing, silent, until reused.
      if (to) {
        ActiveBgmAudioSource = to;
        CrossFadeAudioSource = from;
      }
      crossFadeHandle.reset();
      return;
    }
    fade.elapsed += engine::Time::UnscaledDeltaTime();
    const float t = std::clamp(static_cast<float>(fade.elapsed / fade.duration), 0.f, 1.f);
    from->SetVolume(fade.fromStart * (1 - t));
    to->SetVolume(fade.target * t);
    return;
  }
  fade.elapsed += engine::Time::UnscaledDeltaTime();
  const float t = std::clamp(static_cast<float>(fade.elapsed / fade.duration), 0.f, 1.f);
  from->SetVolume(fade.fromStart * (1 - t));
  if (from->Volume() <= 0) {
    from->Stop();
    // Clearing the clip lets the same track be requested again, as PlayBGM refuses a clip that is
    // already on the active source.
    from->SetClip(std::shared_ptr<engine::AudioClip>());
    // A volume of 0 means "finished" to the cross-fade branch, so leaving it there would end the
    // next cross-fade on its first step.
    from->SetVolume(1);
    crossFadeHandle.reset();
  }
}

void VAudioManager::PlayLevelBGM() {
  // Starting equal to last_bgm makes the loop draw at least once, and it draws again on a repeat.
  // After track 2, a draw of 2 is rejected and a draw of 3 plays "bgm_game_3". The initial -1
  // matches no track, so the first draw is accepted.
  int n = last_bgm;
  while (n == last_bgm) n = GlobalRandom().Get().Next(1, 4);
  last_bgm = n;
  PlayBGM("bgm_game_" + std::to_string(n), true, 1);
}

void VAudioManager::PlayClearBGM() { PlayBGM("bgm_game_win", true, 1); }
void VAudioManager::PlayMainBGM() { PlayBGM("music_main", true, 1); }

// --- sound effects -----------------------------------------------------------------------------

bool VAudioManager::PlaySound(std::string_view name, float volume) {
  // Names with no entry in _cd have no cool-down and may overlap freely.
  if (auto cd = _cd.find(name); cd != _cd.end() && cd->second.InCD()) return false;
  engine::AudioSource* sound = SoundAudioSource.Get();
  if (!sound || !soundEnabled) return false;
  std::shared_ptr<engine::AudioClip> clip = LoadClip(name);
  if (!clip) return false;
  sound->PlayOneShot(clip, volume);
  return true;
}

void VAudioManager::TryPlaySound(std::string_view name, float volume) {
  if (VAudioManager* audio = Instance(); audio && audio->IsInited()) audio->PlaySound(name, volume);
  else engine::Log::Info("[UI] sound " + std::string(name) + " (no audio manager yet)");
}

void VAudioManager::PlayLetterConnectSound(int count) {
  // Counts outside 1 to 8 are ignored, not clamped: 3 plays "connect_3" and 9 plays nothing.
  if (count >= 1 && count <= 8) PlaySound("connect_" + std::to_string(count));
}

void VAudioManager::PlayLetterCancelSound(int count) {
  if (count >= 1 && count <= 8) PlaySound("cancel_" + std::to_string(count));
}

// The zero is part of the prefix, so the drawn number has to stay a single digit: 3 gives
// "attaboy_03".
void VAudioManager::PlayPraiseWordSound() { PlaySound("attaboy_0" + std::to_string(GlobalRandom().Get().Next(1, 5))); }
void VAudioManager::PlayNonePraiseWordSound() { PlaySound("word_target_end"); }
void VAudioManager::PlayCoinGet() { PlaySound("coin_get"); }
