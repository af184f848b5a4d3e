// ProjectConfig: the build's version numbers, environment, store and identifiers, and the service
// settings. Addresses, keys and tokens are never in code: they come from the settings file
// (--config); an absent one answers nothing, logs once, and its feature stays off.
// Setting names: account_server, analytics_server, share_server, content_server (OTAConfig),
// dictionary_base_url, dictionary_api_key, applovin_sdk_key, adjust_token, adjust_event.<event name>,
// social_graph_server, support_email, privacy_policy_url, terms_of_use_url, package_id_ios, apple_team_id, appstore_id,
// fb_app_id, pinterest_id, admob_app_id, md5_signing_key (request signing; normally absent),
// install_referrer (a stand-in install referrer for testers).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/context/project_info.h"

namespace engine {
class Settings;
}

class ProjectConfig {
 public:
  // Version and environment
  static constexpr int BUILD_NUMBER = 39;
  static constexpr int ASSET_NUMBER = 129;
  static constexpr int VERSION_CODE = 10;
#ifdef QUILL_DEBUG_TOOLS
  static constexpr std::string_view BUILD_ENV = "development";  // test builds: the test clock offsets act
#else
  static constexpr std::string_view BUILD_ENV = "production";
#endif
  static constexpr std::string_view BUILD_ENV_UNSET = "alpha";
  static constexpr bool IS_PRODUCTION = BUILD_ENV == "production";
  static constexpr int BUILD_NUMBER_UNSET = 1;
  static constexpr int ASSET_NUMBER_UNSET = 1;
  static const std::string APP_VERSION;  // "1." + BUILD_NUMBER + "." + ASSET_NUMBER
  static constexpr std::string_view Platform = "Android";
  static constexpr std::string_view MoneySign = "$";
  static constexpr KivSDK::IAPStore STROE = KivSDK::IAPStore::GOOGLE_PLAY;

  // Identifiers
  static constexpr std::string_view PACKAGE_ID_ANDROID = "com.tolvane.quillmere";
  static constexpr std::string_view V_PROJECT_ID = "quill_mere";
  static constexpr std::string_view NATIVE_PREDEFINED_MACROS = "KIV_FB";
  static constexpr std::string_view LocalNotificationReceiverClassName = "com.kivsdk.core.MyAlarmReceiver";
  static std::optional<std::string> PACKAGE_ID_IOS();
  static std::optional<std::string> APPL_TEAM_ID();
  static std::optional<std::string> APPSTORE_ID();
  static std::optional<std::string> FB_APP_ID();
  static std::optional<std::string> PINTEREST_ID();
  static std::optional<std::string> ADMOB_APP_ID();

  // SDK keys and tokens (secrets: never log them)
  static std::optional<std::string> AppLovinSdkKey();
  static std::optional<std::string> AdjustToken();
  // Tracking event name -> Adjust event token, for the events whose token is set; only these reach Adjust.
  static std::map<std::string, std::string> AdjustEventMap();

  // Service addresses
  static std::optional<std::string> kServerAddress();  // account server
  static std::optional<std::string> kServerLoggly();   // analytics endpoint
  static std::optional<std::string> SERVER_SHARE();
  static std::optional<std::string> SupportEmail();
  static std::optional<std::string> PrivacyPolicyUrl();
  static std::optional<std::string> TermsOfUsUrl();
  // The dictionary query: base address, the path with {0} (the word) and {1} (the result limit),
  // then the access key. It holds a secret: never log it whole.
  static constexpr std::string_view DICTIONARY_BASE_URL = "dictionary_base_url";
  static constexpr std::string_view DICTIONARY_API_KEY = "dictionary_api_key";
  static std::optional<std::string> WORDNIK_SERVER();

  // Project
  static std::string GetDefaultLang() { return "EN"; }
  static std::string GetAppId() { return std::string(PACKAGE_ID_ANDROID); }
  static KivSDK::ProjectInfo GetProjectInfo();

  // A build setting by its name in the settings file; absent or empty gives nothing and one
  // warning per name and run, naming the feature that stays off.
  static std::optional<std::string> Setting(std::string_view name, std::string_view feature);
  // Declares every name above to the engine's settings (all are texts), before they are first read.
  static void DeclareSettings(const engine::Settings& settings);
};
