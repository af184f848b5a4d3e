// Build settings come from the settings file; the shared preference values read the engine's store.
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/ota_config.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/project_config.h"
#include "support/engine_fixture.h"

namespace {

// Checks what the build reads from its settings and from the shared preference values. The tests
// write settings straight into the engine's store and then ask the getters, which turn them into
// server addresses, an event map and the project info, or report a service as off when its setting
// is absent. Preference values are checked from both sides, through their wrapper and through the
// raw key, and the log shows which problems are told and how often.
class BuildSettings : public testing_support::EngineTest {};

TEST_F(BuildSettings, AbsentServicesAreOffWithOneWarningEach) {
  EXPECT_EQ(ProjectConfig::kServerAddress(), std::nullopt);
  // Asked a second time so that the count below proves the warning is not repeated.
  EXPECT_EQ(ProjectConfig::kServerAddress(), std::nullopt);
  EXPECT_EQ(log_.Count("[ProjectConfig] no setting \"account_server\": the account server is off"), 1);
  EXPECT_EQ(OTAConfig::BundleURL("puzzle.bundle"), std::nullopt);
  EXPECT_EQ(ProjectConfig::WORDNIK_SERVER(), std::nullopt);
  EXPECT_TRUE(ProjectConfig::AdjustEventMap().empty());
  // The project info carries an empty text where the getter gives no value.
  EXPECT_EQ(ProjectConfig::GetProjectInfo().AccountServer, "");
}

// Every name the build reads is declared before start-up reads any, so a misspelt name or a value of
// another kind is told once by name instead of turning its feature off without a word.
TEST_F(BuildSettings, UnknownNamesAndValuesOfTheWrongKindAreLoggedOnceByName) {
  engine::Settings& settings = Eng().GetSettings();
  settings.Set("account_server", "https://accounts.example.test");
  settings.Set("social_graph_server", "https://graph.example.test");
  settings.Set("adjust_event.purchase", "p1");
  settings.Set("acount_server", "https://typo.example.test");
  // A known name with a number, and below it one with an array: both are reported as not being
  // text.
  settings.Set("content_server", 42);
  settings.Set("md5_signing_key", engine::Json::array());
  // Declaring comes before reporting, or the valid names would be told as unread too.
  ProjectConfig::DeclareSettings(settings);
  settings.ReportUndeclared();
  settings.ReportUndeclared();
  // Each faulty setting is told once although the report ran twice. The valid ones are not told at
  // all, including the one under the adjust_event prefix, whose ending is free.
  const std::pair<const char*, int> told[] = {
      {"[Settings] setting \"acount_server\" is not read by this build", 1},
      {"[Settings] setting \"content_server\" is not a text; it is ignored", 1},
      {"[Settings] setting \"md5_signing_key\" is not a text; it is ignored", 1},
      {"\"account_server\"", 0},
      {"social_graph_server", 0},
      {"adjust_event", 0},
  };
  for (const auto& [line, count] : told) EXPECT_EQ(log_.Count(line), count) << line;
  // A name read by a getter is known by being read.
  settings.Set("late_setting", "x");
  EXPECT_EQ(settings.GetString("late_setting"), "x");
  settings.ReportUndeclared();
  EXPECT_FALSE(log_.Contains("late_setting"));
}

TEST_F(BuildSettings, ServicesAreBuiltFromTheSettings) {
  engine::Settings& settings = Eng().GetSettings();
  settings.Set("account_server", "https://accounts.example.test");
  settings.Set("content_server", "https://cdn.example.test/quill_mere/assets");
  settings.Set("dictionary_base_url", "https://dict.example.test");
  settings.Set("dictionary_api_key", "0123abcd");
  // The part after the prefix becomes the key of the event map, with its capitals kept.
  settings.Set("adjust_event.Level5_Achieved", "abc123");

  // The path takes the build's own table version, 129, whereas the remote table address below
  // takes the version it is given.
  EXPECT_EQ(OTAConfig::BundleURL("puzzle.bundle"), "https://cdn.example.test/quill_mere/assets/129/android/puzzle.bundle");
  EXPECT_EQ(OTAConfig::RemoteTableURL(131), "https://cdn.example.test/quill_mere/assets/131/android/tables/table.bundle");
  // The placeholders for the word and the limit are still unfilled here; the key is already in
  // place.
  EXPECT_EQ(ProjectConfig::WORDNIK_SERVER(),
            "https://dict.example.test/v4/word.json/{0}/definitions?limit={1}&includeRelated=false"
            "&sourceDictionaries=webster%2Cwiktionary&useCanonical=false&includeTags=false&api_key=0123abcd");
  EXPECT_EQ(ProjectConfig::AdjustEventMap(), (std::map<std::string, std::string>{{"Level5_Achieved", "abc123"}}));

  const KivSDK::ProjectInfo info = ProjectConfig::GetProjectInfo();
  EXPECT_EQ(info.AccountServer, "https://accounts.example.test");
  EXPECT_EQ(info.Version, "1.39.129");
  EXPECT_EQ(info.ProjectId, "quill_mere");
  EXPECT_EQ(info.PackageName, "com.tolvane.quillmere");
  EXPECT_EQ(info.Store, KivSDK::IAPStore::GOOGLE_PLAY);
  EXPECT_EQ(info.VersionCode, 10);
  EXPECT_EQ(info.Env, ProjectConfig::BUILD_ENV);  // "development" in test builds, which carry the debug tools
  EXPECT_EQ(info.Channel, "Android");
  // The dictionary key must not reach the log, even though it is part of an address.
  EXPECT_FALSE(log_.Contains("0123abcd"));
}

TEST_F(BuildSettings, SharedPreferenceValues) {
  engine::Prefs& prefs = Eng().GetPrefs();
  // Keys that were never written read as their defaults.
  EXPECT_EQ(PrefsDefine::HandType.Value(), 0);
  EXPECT_FALSE(PrefsDefine::HasFeedSurprised.Value());

  // Zero is already the default, so setting it creates no key.
  PrefsDefine::GameLoadingCounter.SetValue(0);  // unchanged: nothing written
  EXPECT_FALSE(prefs.HasKey("__GameLoadingCounter"));

  PrefsDefine::HandType.SetValue(1);  // auto-saved
  EXPECT_EQ(prefs.GetInt("__HandType"), 1);
  EXPECT_FALSE(prefs.IsDirty());

  PrefsDefine::LastReplayLevel.SetValue(12);  // in the store, on disk with the next save
  EXPECT_EQ(prefs.GetInt("__LastReplayLevel"), 12);
  EXPECT_TRUE(prefs.IsDirty());

  // Any non-zero number reads as true; 2 stands for such a value.
  prefs.SetInt("__FirstFeedSurprise", 2);
  EXPECT_TRUE(PrefsDefine::HasFeedSurprised.Value());
  // Writes 1 over the stored 2, though the value read as true before.
  PrefsDefine::HasFeedSurprised.SetValue(true);
  EXPECT_EQ(prefs.GetInt("__FirstFeedSurprise"), 1);

  // The trace names every value checked here with its key, even the counter that has no stored key
  // and shows its default.
  const std::string trace = DevCore::PrefsTools::LogTrace();
  for (const char* listed : {"[__HandType, __HandType:1]", "[__FirstFeedSurprise, __FirstFeedSurprise:True]",
                             "[__GameLoadingCounter, __GameLoadingCounter:0]"})
    EXPECT_NE(trace.find(listed), std::string::npos) << listed << " missing from\n" << trace;
}

TEST_F(BuildSettings, GlobalValuesStartValues) {
  const VGlobalValues& values = VGlobalValues::Current();
  EXPECT_EQ(values.LoginState, LoginState::NOT_LOGIN);
  EXPECT_FALSE(values.IsNewUser);
  EXPECT_EQ(values.TableVersion, "resources");
  EXPECT_EQ(values.GameState, "lobby");
}

}  // namespace
