// VAudioManager: the game's music and sound effects. Music runs on two sources so a new track
// cross-fades over the old one; effects are overlapping one-shots on a third source, some with a
// cool-down. Fades step at the end of the frame (late update), so every PlayBGM or StopBGM made during
// a frame is seen before the volumes move. Clips are "Audio/" + name, loaded once and kept by name.
// From Init on it follows the player's music and sound switches (VSettingEvents).
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "foundation/core/singleton.h"

namespace engine {
class AudioClip;
}

class VAudioManager : public Singleton<VAudioManager> {
 public:
  // A per-sound cool-down on the engine's unscaled time, which never runs backwards (a wall clock set
  // back would keep the sound muted for as long as it was set back).
  struct SoundCD {
    float cd = 0;
    double last = -std::numeric_limits<double>::infinity();
    // True (dropping the play) inside the window; otherwise restarts the window and answers false.
    bool InCD();
  };

  VAudioManager() = default;

  // Set-up
  // Creates the three sources and listens to the advert layer and the player's switches (the stored
  // values are heard at once).
  void Init();
  bool IsInited() const { return static_cast<bool>(SoundAudioSource); }

  // Music
  // False when the clip is missing, is already the active track, or music is off (the track then
  // waits silently and the old one resumes when music comes back).
  bool PlayBGM(const std::string& name, bool loop, float volume);
  void StopBGM(float seconds);
  void PlayLevelBGM();
  void PlayClearBGM();
  void PlayMainBGM();

  // Sound effects
  bool PlaySound(std::string_view name, float volume = 1);
  // The interface's sounds (dialogs, curtain, toasts), which may come before the managers' start-up
  // task: until Init they are only named in the log.
  static void TryPlaySound(std::string_view name, float volume = 1);
  void PlayLetterConnectSound(int count);
  void PlayLetterCancelSound(int count);
  void PlayPraiseWordSound();
  void PlayNonePraiseWordSound();
  void PlayCoinGet();

  // Switches
  void OnMusicEnabled(bool enabled);
  void OnSoundEnabled(bool enabled);
  void OnUpdateAudioByAd(bool on);
  bool MusicEnabled() const { return musicEnabled; }
  bool SoundEnabled() const { return soundEnabled; }

  // State
  bool IsFading() const { return crossFadeHandle.has_value(); }
  // The debug panel's line setter (key, value); none: nothing is shown.
  std::function<void(std::string_view, const std::string&)> debugInfo;

  void OnLateUpdate() override;

  float CrossFadeDuration = 2;
  engine::Ref<engine::AudioSource> ActiveBgmAudioSource;
  engine::Ref<engine::AudioSource> CrossFadeAudioSource;
  engine::Ref<engine::AudioSource> SoundAudioSource;
  std::map<std::string, SoundCD, std::less<>> _cd = {{"coin_get", SoundCD{.cd = 0.2f}}};
  int last_bgm = -1;

 private:
  // The running fade: a cross-fade from the active source to the cross-fade source, or a fade-out of
  // the active source.
  struct Fade {
    bool crossFade = true;
    engine::Ref<engine::AudioSource> from;
    engine::Ref<engine::AudioSource> to;
    float fromStart = 1;
    float target = 1;
    float duration = 0;
    double elapsed = 0;
  };
  std::shared_ptr<engine::AudioClip> LoadClip(std::string_view name);
  void StepFade(Fade& fade);

  std::optional<Fade> crossFadeHandle;
  std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
  bool musicEnabled = true;
  bool soundEnabled = true;
};
