/*
 * Turns the engine's loaded settings into optional values for the rest of the game. The accessors
 * for addresses, ids and tokens go through Setting, which treats an empty text as absent and
 * remembers in the game context which names it has warned about. DeclareSettings has to run before
 * the first read. GetProjectInfo combines these settings with the build constants into the record
 * for the SDK layer.
 */
#include "gamedata/tables/project_config.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "foundation/context/game_context.h"

namespace {
// The names already reported in this run.
struct ReportedSettings {
  // Lives in the game context, so a new context starts with no names and warns afresh.
  std::set<std::string, std::less<>> names;
};
}  // namespace

// Build 39 and assets 129 give "1.39.129". It is filled during start-up, so no static initialiser
// in another source file may read it.
const std::string ProjectConfig::APP_VERSION =
    "1." + std::to_string(ProjectConfig::BUILD_NUMBER) + "." + std::to_string(ProjectConfig::ASSET_NUMBER);

std::optional<std::string> ProjectConfig::Setting(std::string_view name, std::string_view feature) {
  engine::Engine* engine = engine::Engine::TryCurrent();
  std::optional<std::string> value = engine ? engine->GetSettings().GetString(name) : std::nullopt;
  if (value && !value->empty()) return value;
  // The engine test comes first because the set is reached through the engine. With no engine
  // nothing can be remembered, so every failed lookup warns; otherwise emplace reports true only
  // for a name's first insertion.
  if (!engine || engine->GetService<KivSDK::GameContext>().Get<ReportedSettings>().names.emplace(name).second)
    engine::Log::Warning("[ProjectConfig] no setting \"" + std::string(name) + "\": " + std::string(feature) + " is off");
  return std::nullopt;
}

// A name newly passed to Setting must be added to this list too, spelled identically, including
// the "adjust_event." prefix.
void ProjectConfig::DeclareSettings(const engine::Settings& settings) {
  static constexpr std::string_view kNames[] = {
      "account_server", "analytics_server", "share_server", "content_server", "social_graph_server",
      DICTIONARY_BASE_URL, DICTIONARY_API_KEY, "applovin_sdk_key", "adjust_token", "adjust_event.purchase",
      "adjust_event.Level5_Achieved", "adjust_event.Level10_Achieved", "adjust_event.Level20_Achieved",
      "support_email", "mail_server", "privacy_policy_url", "terms_of_use_url", "package_id_ios", "apple_team_id",
      "appstore_id", "fb_app_id", "pinterest_id", "admob_app_id", "md5_signing_key", "install_referrer", "tracking",
      "adverts"};
  for (std::string_view name : kNames) settings.Declare(name, engine::SettingKind::String);
}

std::optional<std::string> ProjectConfig::PACKAGE_ID_IOS() { return Setting("package_id_ios", "the iOS package id"); }
std::optional<std::string> ProjectConfig::APPL_TEAM_ID() { return Setting("apple_team_id", "the Apple team id"); }
std::optional<std::string> ProjectConfig::APPSTORE_ID() { return Setting("appstore_id", "the App Store id"); }
std::optional<std::string> ProjectConfig::FB_APP_ID() { return Setting("fb_app_id", "the Facebook app"); }
std::optional<std::string> ProjectConfig::PINTEREST_ID() { return Setting("pinterest_id", "the Pinterest app"); }
std::optional<std::string> ProjectConfig::ADMOB_APP_ID() { return Setting("admob_app_id", "the advert network app"); }
std::optional<std::string> ProjectConfig::AppLovinSdkKey() { return Setting("applovin_sdk_key", "the advert SDK"); }
std::optional<std::string> ProjectConfig::AdjustToken() { return Setting("adjust_token", "attribution tracking"); }

// The prefix belongs to the setting name only: "adjust_event.purchase" is stored under the key
// "purchase". Events without a token are left out, and each gets its own warning because the names
// differ.
std::map<std::string, std::string> ProjectConfig::AdjustEventMap() {
  std::map<std::string, std::string> tokens;
  for (const char* event : {"purchase", "Level5_Achieved", "Level10_Achieved", "Level20_Achieved"}) {
    const std::string name = std::string("adjust_event.") + event;
    if (auto token = Setting(name, std::string("the attribution event ") + event)) tokens[event] = *token;
  }
  return tokens;
}

std::optional<std::string> ProjectConfig::kServerAddress() { return Setting("account_server", "the account server"); }
std::optional<std::string> ProjectConfig::kServerLoggly() { return Setting("analytics_server", "the analytics endpoint"); }
std::optional<std::string> ProjectConfig::SERVER_SHARE() { return Setting("share_server", "sharing"); }
std::optional<std::string> ProjectConfig::SupportEmail() { return Setting("support_email", "the feedback mail"); }
std::optional<std::string> ProjectConfig::PrivacyPolicyUrl() { return Setting("privacy_policy_url", "the privacy page"); }
std::optional<std::string> ProjectConfig::TermsOfUsUrl() { return Setting("terms_of_use_url", "the terms page"); }

// Both settings are read before either is tested, so one call reports both if both are missing.
// {0} and {1} stay in the result for the caller to fill; "%2C" is an encoded comma, so the text
// must not be used as a printf format.
std::optional<std::string> ProjectConfig::WORDNIK_SERVER() {
  auto base = Setting(DICTIONARY_BASE_URL, "the dictionary");
  auto key = Setting(DICTIONARY_API_KEY, "the dictionary");
  if (!base || !key) return std::nullopt;
  return *base +
         "/v4/word.json/{0}/definitions?limit={1}&includeRelated=false&sourceDictionaries=webster%2Cwiktionary"
         "&useCanonical=false&includeTags=false&api_key=" +
         *key;
}

KivSDK::ProjectInfo ProjectConfig::GetProjectInfo() {
  KivSDK::ProjectInfo info;
  info.Store = KivSDK::IAPStore::GOOGLE_PLAY;
  info.PackageName = std::string(PACKAGE_ID_ANDROID);
  info.ProjectId = std::string(V_PROJECT_ID);
  // The record holds plain strings, so a missing account server becomes an empty one, after
  // Setting has given its warning.
  info.AccountServer = kServerAddress().value_or("");
  info.VersionCode = VERSION_CODE;
  info.Version = APP_VERSION;
  info.Env = std::string(BUILD_ENV);
  info.Channel = "Android";
  // Usually absent: requests then go unsigned. No warning, as that is the normal build.
  if (engine::Engine* e = engine::Engine::TryCurrent())
    info.MD5SigingKey = e->GetSettings().GetString("md5_signing_key", "");
  return info;
}
