/*
 * Loads the switches from the preferences at creation, then lets each setter change the member,
 * store it and notify the event bus, in that order. The bus properties hold no values of their
 * own: their callbacks read the members, so a member must be up to date before its property is
 * notified. Language goes through VLocalizationManager first, and what it settled on is copied
 * back.
 */
#include "gamedata/texts/game_settings.h"

#include "device/platform_utils.h"
#include "engine/io/prefs.h"
#include "foundation/core/game_event_component.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/texts/localization_manager.h"

namespace {

engine::Prefs& Prefs() { return engine::Engine::Current().GetPrefs(); }

}  // namespace

void VGameSettings::OnCreated() {
  Singleton::OnCreated();
  soundEnabled = Int2Bool(Prefs().GetInt(kSound, 1));
  musicEnabled = Int2Bool(Prefs().GetInt(kMusic, 1));
  // The member's initial value serves as the default when nothing is stored.
  notificationEnabled = Int2Bool(Prefs().GetInt(kNotification, Bool2Int(notificationEnabled)));
  VLocalizationManager* localization = VLocalizationManager::Instance();
  localization->SetCurrentLang(ProjectConfig::GetDefaultLang());
  // Read back instead of assumed, so this copy matches the localization's own state. The stored
  // language is neither read nor overwritten here.
  currLanguage = localization->CurrentLang();
  VGameEventComponent* bus = GetEventComp();
  bus->DefineProperty<VSettingEvents::SoundEnabled>(
      [this] { return VSettingEvents::SoundEnabled::Create(soundEnabled); });
  bus->DefineProperty<VSettingEvents::MusicEnabled>(
      [this] { return VSettingEvents::MusicEnabled::Create(musicEnabled); });
  bus->DefineProperty<VSettingEvents::NotificationEnabled>(
      [this] { return VSettingEvents::NotificationEnabled::Create(notificationEnabled); });
  bus->DefineProperty<VSettingEvents::CurrentLanguage>(
      [this] { return VSettingEvents::CurrentLanguage::Create(currLanguage); });
}

void VGameSettings::SetSoundEnabled(bool on) {
  soundEnabled = on;
  Prefs().SetInt(kSound, Bool2Int(on));
  Prefs().Save();
  // Builds the event through the callback from OnCreated, which reads soundEnabled; hence the
  // assignment comes first.
  GetEventComp()->NotifyProperty<VSettingEvents::SoundEnabled>();
}

void VGameSettings::SetMusicEnabled(bool on) {
  musicEnabled = on;
  Prefs().SetInt(kMusic, Bool2Int(on));
  Prefs().Save();
  GetEventComp()->NotifyProperty<VSettingEvents::MusicEnabled>();
}

void VGameSettings::SetNotificationEnabled(bool on) {
  // An unchanged value causes no write and no event.
  if (on == notificationEnabled) return;
  notificationEnabled = on;
  Prefs().SetInt(kNotification, Bool2Int(on));
  Prefs().Save();
  GetEventComp()->NotifyProperty<VSettingEvents::NotificationEnabled>();
}

void VGameSettings::SetCurrentLanguage(const std::string& code) {
  VLocalizationManager* localization = VLocalizationManager::Instance();
  // Raises LanguangeChangeEvent before currLanguage is updated, so code run by that event should
  // take the language from its argument.
  localization->SetCurrentLang(code);
  currLanguage = localization->CurrentLang();
  // Stores the language in effect: an unsupported code is saved as the default language.
  Prefs().SetString(kLang, currLanguage);
  Prefs().Save();
  GetEventComp()->NotifyProperty<VSettingEvents::CurrentLanguage>();
}

// The result is not checked against the languages the string table offers.
std::string VGameSettings::GetSavedLanguage() {
  engine::Prefs& prefs = Prefs();
  return prefs.HasKey(kLang) ? prefs.GetString(kLang) : VPlatformUtils::Instance().GetSystemLanguage();
}
