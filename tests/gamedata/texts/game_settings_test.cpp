// The player's switches and language: defaults on a first start, what each setter writes and
// announces, late listeners, and the language button that follows the language.
#include "gamedata/texts/game_settings.h"

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/ui/image.h"
#include "foundation/core/event_manager.h"
#include "gamedata/texts/localization_images.h"
#include "gamedata/texts/localization_manager.h"
#include "texts_fixture.h"

namespace {

class GameSettingsTest : public texts_test::TextsTest {
 protected:
  // The base constructor has loaded the string table by now, which Init needs to find the
  // languages.
  GameSettingsTest() { VLocalizationManager::Instance()->Init(); }
  engine::Prefs& Prefs() { return Eng().GetPrefs(); }
  // The settings are created on the first call and read the stored switches then, so a test has to
  // write its prefs before calling this.
  VGameSettings& Settings() { return *VGameSettings::Instance(); }
};

// The stored CHS does not become the current language, but GetSavedLanguage still returns it. The
// missing keys show that defaults are used without being stored.
TEST_F(GameSettingsTest, AFirstStartHasEverythingOnInEnglishAndWritesNothing) {
  Prefs().SetString(VGameSettings::kLang, "CHS");
  EXPECT_TRUE(Settings().SoundEnabled());
  EXPECT_TRUE(Settings().MusicEnabled());
  EXPECT_TRUE(Settings().NotificationEnabled());
  EXPECT_EQ(Settings().currentLanguage(), "EN") << "every start begins in the default language";
  for (auto key : {VGameSettings::kSound, VGameSettings::kMusic, VGameSettings::kNotification})
    EXPECT_FALSE(Prefs().HasKey(key)) << key;
  EXPECT_EQ(VGameSettings::GetSavedLanguage(), "CHS");
}

// Music has no stored value here and stays on, so a missing key is not read as 0.
TEST_F(GameSettingsTest, StoredSwitchesAreReadAtCreation) {
  Prefs().SetInt(VGameSettings::kSound, 0);
  Prefs().SetInt(VGameSettings::kNotification, 0);
  EXPECT_FALSE(Settings().SoundEnabled());
  EXPECT_TRUE(Settings().MusicEnabled());
  EXPECT_FALSE(Settings().NotificationEnabled());
}

// Sound is on already, yet setting it again stores 1, saves and announces "S+". Notifications
// compare first: setting true again neither stores nor announces, and the change to false does
// both.
TEST_F(GameSettingsTest, SameValueWritesAnnounceForSoundButNotForNotifications) {
  std::vector<std::string> heard;
  auto& bus = *VEventManager::Instance();
  Settings();
  bus.Listen<VSettingEvents::SoundEnabled>(
      [&](VSettingEvents::SoundEnabled& e) { heard.push_back(e.enabled ? "S+" : "S-"); });
  bus.Listen<VSettingEvents::NotificationEnabled>(
      [&](VSettingEvents::NotificationEnabled& e) { heard.push_back(e.enabled ? "N+" : "N-"); });
  heard.clear();  // the current values, heard on subscribing
  Prefs().Save();
  Settings().SetSoundEnabled(true);
  EXPECT_EQ(Prefs().GetInt(VGameSettings::kSound, -1), 1);
  EXPECT_FALSE(Prefs().IsDirty()) << "saved";
  Settings().SetNotificationEnabled(true);
  EXPECT_FALSE(Prefs().HasKey(VGameSettings::kNotification));
  Settings().SetNotificationEnabled(false);
  EXPECT_EQ(Prefs().GetInt(VGameSettings::kNotification, -1), 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"S+", "N-"}));
}

TEST_F(GameSettingsTest, ALateListenerHearsTheCurrentValueAndLanguagesFallBack) {
  Settings().SetMusicEnabled(false);
  // Starts as true so that the false below can come only from the value delivered on subscribing.
  bool heard = true;
  VEventManager::Instance()->Listen<VSettingEvents::MusicEnabled>(
      [&](VSettingEvents::MusicEnabled& e) { heard = e.enabled; });
  EXPECT_FALSE(heard);

  std::string lang;
  VEventManager::Instance()->Listen<VSettingEvents::CurrentLanguage>(
      [&](VSettingEvents::CurrentLanguage& e) { lang = e.lang; });
  EXPECT_EQ(lang, "EN");
  // FR is not supported, so EN is both announced and stored. With CHS the setter also switches the
  // localization manager.
  Settings().SetCurrentLanguage("FR");
  EXPECT_EQ(lang, "EN");
  EXPECT_EQ(Prefs().GetString(VGameSettings::kLang), "EN");
  Settings().SetCurrentLanguage("CHS");
  EXPECT_EQ(lang, "CHS");
  EXPECT_EQ(VLocalizationManager::Instance()->CurrentLang(), "CHS");
}

// The two objects differ only in name, so it is the name that ties a button to its language. One
// frame has to run before the first check; the later change shows at once, without a further
// frame.
TEST_F(GameSettingsTest, TheLanguageButtonMarksTheCurrentLanguage) {
  auto* en = engine::GameObject::Create("OnEN")->AddComponent<engine::Image>();
  auto* chs = engine::GameObject::Create("OnCHS")->AddComponent<engine::Image>();
  en->gameObject().AddComponent<VLanguageBtn>();
  chs->gameObject().AddComponent<VLanguageBtn>();
  Frames(1);
  EXPECT_TRUE(en->Enabled());
  EXPECT_FALSE(chs->Enabled());
  Settings().SetCurrentLanguage("CHS");
  EXPECT_FALSE(en->Enabled());
  EXPECT_TRUE(chs->Enabled());
}

}  // namespace
