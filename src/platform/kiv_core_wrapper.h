// KivSDK::KivCoreWrapper: the core wrapper's consent prompt and debug views. The desktop has no such
// native class, so each call is only logged.
#pragma once

#include <string>

namespace KivSDK {

class KivCoreWrapper {
 public:
  enum class ModuleType { KIVAd = 0, KIVPush = 1, KIVSocial = 2, KIVTracking = 3 };

  static void SetGotUserConsentWithUrl(const std::string& url);
  static void ShowUserConsentPrompt();
  static void ShowDebugView();
  static void ShowLogView();
  static void ShowDebugViewForModule(ModuleType) {}
  static void LogError(const std::string&) {}
  static void LogInfo(const std::string&) {}
  static void LogWarn(const std::string&) {}
};

}  // namespace KivSDK
