/*
 * Starts one of three demos by name. The two dialog names bring up the UI framework and push the
 * privacy dialog at once, while the consent name prepares the main-thread runner and the texts and
 * leaves the box to a posted step. Its answers arrive through callbacks on the SDK manager, and
 * agreeing or declining also quits the engine. A name added to IsPlatformDemo needs its own branch
 * in StartPlatformDemo, which returns false for names it does not know.
 */
#include "platform/demo/platform_demo.h"

#include <iostream>

#include "device/platform_utils.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "foundation/core/main_thread_runner.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/tables/project_config.h"
#include "platform/main_privacy_policy.h"
#include "platform/sdk_manager.h"
#include "ui/demo/screens_demo.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace platform {

namespace {

bool ShowPrivacy(VMainPrivacyPolicy::ContentType type) {
  ui::InitUiFramework();
  engine::ComponentRegistry::Register<VMainPrivacyPolicy>("VMainPrivacyPolicy");
  VUIManager* manager = VUIManager::LoadRoot();
  if (!manager) return false;
  ui::UseEnglishTexts();
  auto* dialog = manager->PushDialog<VMainPrivacyPolicy>(VMainPrivacyPolicy::kAssetName);
  if (!dialog) return false;
  // Init comes last because it writes into the dialog's labels and buttons, which exist only once
  // the push has succeeded.
  dialog->Init(type);
  return true;
}

// The answer is printed, so a script driving the box can read it, and the demo ends.
void AskConsent() {
  VSDKManager* manager = VSDKManager::Instance();
  auto answer = [](const char* text) {
    // Only the pointer is captured. That holds because the texts passed below are literals, which
    // outlive this function.
    return [text] {
      std::cout << "consent: " << text << std::endl;
      engine::Engine::Current().Quit();
    };
  };
  // Set before the box is shown, so an answer finds its callbacks in place. The link callback
  // prints but does not quit, so the demo still waits for a yes or no.
  manager->SetGdprCallbacks(answer("agreed"), answer("declined"), [] { std::cout << "consent: link" << std::endl; });
  VPlatformUtils::Instance().ShowSystemGdpr(
      GameUtils::Localization("TID_CODE_TERMS_OF_PRIVACY"), GameUtils::Localization("TID_CODE_TERMS_OF_PRIVACY_DESC"),
      GameUtils::Localization("TID_UI_PRIVACY_POLICY"), ProjectConfig::PrivacyPolicyUrl().value_or(""),
      GameUtils::Localization("TID_UI_YES"), GameUtils::Localization("TID_UI_NO"));
}

}  // namespace

bool IsPlatformDemo(std::string_view name) { return name == "privacy" || name == "privacy_help" || name == "consent"; }

bool StartPlatformDemo(std::string_view name) {
  if (name == "privacy") return ShowPrivacy(VMainPrivacyPolicy::ContentType::PRIVACY_POLICY);
  if (name == "privacy_help") return ShowPrivacy(VMainPrivacyPolicy::ContentType::HELP);
  if (name != "consent") return false;
  VMainThreadRunner::Init();
  VMainThreadRunner::Instance();
  ui::UseEnglishTexts();
  // Asked on the second frame, so the box stands over a window that has drawn once.
  engine::Engine::Current().Post([] { engine::Engine::Current().Post(&AskConsent); });
  return true;
}

}  // namespace platform
