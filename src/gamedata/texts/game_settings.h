// VGameSettings: the player's sound, music and notification switches and the current language, kept
// in the preferences and published as VSettingEvents properties. Every start begins in the default
// language, whatever "settings.lang" holds.
#pragma once

#include <string>
#include <string_view>

#include "foundation/core/singleton.h"
#include "gamedata/texts/setting_events.h"

class VGameSettings : public Singleton<VGameSettings> {
 public:
  static constexpr std::string_view kSound = "settings.sound";
  static constexpr std::string_view kMusic = "settings.music";
  static constexpr std::string_view kNotification = "settings.notification";
  static constexpr std::string_view kLang = "settings.lang";

  void Init() {}
  static int Bool2Int(bool on) { return on ? 1 : 0; }
  static bool Int2Bool(int value) { return value != 0; }

  bool SoundEnabled() const { return soundEnabled; }
  void SetSoundEnabled(bool on);  // writes, saves and notifies even when unchanged
  bool MusicEnabled() const { return musicEnabled; }
  void SetMusicEnabled(bool on);
  bool NotificationEnabled() const { return notificationEnabled; }
  void SetNotificationEnabled(bool on);  // only on a change
  const std::string& currentLanguage() const { return currLanguage; }
  void SetCurrentLanguage(const std::string& code);  // through the localization's fallback

  // "settings.lang" when stored, else the system language.
  static std::string GetSavedLanguage();

 protected:
  void OnCreated() override;

 private:
  bool soundEnabled = true;
  bool musicEnabled = true;
  bool notificationEnabled = true;
  std::string currLanguage;
};
