/*
 * Turns text messages from the native layer into game events. The constructor registers a route
 * for each native method name; a route looks up the live manager and calls the matching handler.
 * The handler logs the call and sends an event, except for the GDPR link, which has only a
 * callback, and a malformed mail result, which is dropped. The two notification handlers also
 * update SysNotificationSwitch, and the GDPR handlers call the functions stored by
 * SetGdprCallbacks. OnDestroyed removes the routes by the object name.
 */
#include "platform/sdk_manager.h"

#include <charconv>

#include "device/desktop_notices.h"
#include "device/engine_messages.h"
#include "foundation/core/event_manager.h"
#include "gamedata/service_events.h"
#include "foundation/core/game_event_component.h"
#include "platform/sdk_manager_events.h"

namespace {

using SDKManagerEvents::CBType;
void Log(const std::string& line) { engine::Log::Info(line); }

}  // namespace

VSDKManager::VSDKManager() {
  // Engine messages address the object by the class name.
  device::EngineMessages& messages = device::EngineMessages::Get();
  // The route looks the manager up when a message arrives instead of capturing this, so a message
  // that finds no manager is dropped rather than sent to a dead object.
  auto route = [&messages](const char* method, void (VSDKManager::*handler)(const std::string&)) {
    messages.Register("VSDKManager", method, [handler](const std::string& text) {
      if (VSDKManager* manager = Instance()) (manager->*handler)(text);
    });
  };
  // The same for handlers without a parameter: the message text is ignored.
  auto routeBare = [&messages](const char* method, void (VSDKManager::*handler)()) {
    messages.Register("VSDKManager", method, [handler](const std::string&) {
      if (VSDKManager* manager = Instance()) (manager->*handler)();
    });
  };
  // A message is matched by the string, and the pointer says what runs. When a handler is renamed,
  // its string must stay as the native sender spells it.
  route("KivSDK_RequestIosNotificationAuthorization", &VSDKManager::KivSDK_RequestIosNotificationAuthorization);
  route("KivSDK_GetNotificationSettings", &VSDKManager::KivSDK_GetNotificationSettings);
  route("KivSDK_NativeShareDone", &VSDKManager::KivSDK_NativeShareDone);
  routeBare("KivSDK_SucceedInSavingImageToGallery", &VSDKManager::KivSDK_SucceedInSavingImageToGallery);
  routeBare("KivSDK_FailedToSaveImageToGallery", &VSDKManager::KivSDK_FailedToSaveImageToGallery);
  routeBare("KivSDK_SucceedInSavingVideoToGallery", &VSDKManager::KivSDK_SucceedInSavingVideoToGallery);
  routeBare("KivSDK_FailedToSaveVideoToGallery", &VSDKManager::KivSDK_FailedToSaveVideoToGallery);
  routeBare("KivSDK_SucceedInGrantingPermissionToGallery", &VSDKManager::KivSDK_SucceedInGrantingPermissionToGallery);
  routeBare("KivSDK_FailedToGrantPermissionToGallery", &VSDKManager::KivSDK_FailedToGrantPermissionToGallery);
  route("KivSDK_FailedToShareFbm", &VSDKManager::KivSDK_FailedToShareFbm);
  routeBare("KivSDK_SucceedInSharingFbm", &VSDKManager::KivSDK_SucceedInSharingFbm);
  routeBare("KivSDK_CancelShareFbm", &VSDKManager::KivSDK_CancelShareFbm);
  routeBare("KivSDK_GdprAgree", &VSDKManager::KivSDK_GdprAgree);
  routeBare("KivSDK_GdprCancel", &VSDKManager::KivSDK_GdprCancel);
  routeBare("KivSDK_OpenGdprUrl", &VSDKManager::KivSDK_OpenGdprUrl);
  route("KivSDK_MailDone", &VSDKManager::KivSDK_MailDone);
  // The desktop's notices (a share copied to the clipboard) show as toasts.
  engine::Engine::Current().GetService<device::DesktopNotices>().SetHook([](const std::string& textId) {
    // The hook captures nothing and sends through the global event manager, so it does not depend
    // on this object being alive.
    VEventManager::Instance()->Send(GameEvents::PromptShowText::Create(textId));
  });
}

void VSDKManager::OnDestroyed() {
  Singleton::OnDestroyed();
  // At shutdown the engine may be gone before the manager; then there is no message service to
  // unregister from.
  if (engine::Engine* e = engine::Engine::TryCurrent()) e->GetService<device::EngineMessages>().Unregister("VSDKManager");
}

// Replaces all three callbacks together. An empty function is allowed: the handlers test each one
// before the call, so passing empty functions switches the callbacks off.
void VSDKManager::SetGdprCallbacks(std::function<void()> onGdprAgree, std::function<void()> onGdprCancel,
                                   std::function<void()> onGdprOpenUrl) {
  onGdprAgree_ = std::move(onGdprAgree);
  onGdprCancel_ = std::move(onGdprCancel);
  onGdprOpenUrl_ = std::move(onGdprOpenUrl);
}

void VSDKManager::KivSDK_RequestIosNotificationAuthorization(const std::string& text) {
  Log("[IOS NOTIFY] request cb " + text);
  // Set before the event is sent, so a listener that reads the switch sees the new state. Only the
  // exact text "authorized" turns it on; any other text, including an empty one, turns it off.
  SysNotificationSwitch = text == "authorized";
  GetEventComp()->Send(SDKManagerEvents::SDKManagerCB::Create(CBType::KivSDK_RequestIosNotificationAuthorization, text));
}

// Maps the text as the request handler does, but sends its own CBType, so listeners can tell a
// settings query from the answer to a permission request.
void VSDKManager::KivSDK_GetNotificationSettings(const std::string& text) {
  Log("[IOS NOTIFY] get cb " + text);
  SysNotificationSwitch = text == "authorized";
  GetEventComp()->Send(SDKManagerEvents::SDKManagerCB::Create(CBType::KivSDK_GetNotificationSettings, text));
}

void VSDKManager::KivSDK_NativeShareDone(const std::string& text) {
  Log("[NativeShare] get cb " + text);
  // The text goes on unparsed. ShareCallback picks this type out and reads the number with
  // platform::ReadSheetResult.
  GetEventComp()->Send(SDKManagerEvents::SDKManagerCB::Create(CBType::KivSDK_NativeShareDone, text));
}

void VSDKManager::KivSDK_SucceedInSavingImageToGallery() {
  Log("KivSDK_SucceedInSavingImageToGalleryDone");
  // Success and failure share one event type and differ in its flag, so one listener hears both.
  // The video handlers work the same way.
  GetEventComp()->Send(SDKManagerEvents::SaveImageToGalleryDone::Create(true));
}

void VSDKManager::KivSDK_FailedToSaveImageToGallery() {
  Log("KivSDK_FailedToSaveImageToGalleryDone");
  GetEventComp()->Send(SDKManagerEvents::SaveImageToGalleryDone::Create(false));
}

void VSDKManager::KivSDK_SucceedInSavingVideoToGallery() {
  Log("KivSDK_SucceedInSavingVideoToGalleryDone");
  GetEventComp()->Send(SDKManagerEvents::SaveVideoToGalleryDone::Create(true));
}

void VSDKManager::KivSDK_FailedToSaveVideoToGallery() {
  Log("KivSDK_FailedToSaveVideoToGalleryDone");
  GetEventComp()->Send(SDKManagerEvents::SaveVideoToGalleryDone::Create(false));
}

void VSDKManager::KivSDK_SucceedInGrantingPermissionToGallery() {
  Log("KivSDK_SucceedInGrantingPermissionToGallery");
  // Unlike the save results, granted and refused are two event types without data, so a listener
  // that needs both answers must register twice.
  GetEventComp()->Send(SDKManagerEvents::SucceedInGrantingPermissionToGallery::Create());
}

void VSDKManager::KivSDK_FailedToGrantPermissionToGallery() {
  Log("KivSDK_FailedToGrantPermissionToGallery");
  GetEventComp()->Send(SDKManagerEvents::FailedToGrantPermissionToGallery::Create());
}

void VSDKManager::KivSDK_FailedToShareFbm(const std::string& errorMessage) {
  Log("KivSDK_FailedToShareFbm(errorMessage: " + errorMessage + ")");
  GetEventComp()->Send(SDKManagerEvents::FailedToShareFbm::Create(errorMessage));
}

void VSDKManager::KivSDK_SucceedInSharingFbm() {
  Log("KivSDK_SucceedInSharingFbm");
  GetEventComp()->Send(SDKManagerEvents::SucceedInSharingFbm::Create());
}

void VSDKManager::KivSDK_CancelShareFbm() {
  Log("KivSDK_CancelShareFbm");
  GetEventComp()->Send(SDKManagerEvents::CancelShareFbm::Create());
}

void VSDKManager::KivSDK_GdprAgree() {
  Log("KivSDK_GdprAgree");
  // The event is sent first and the stored callback runs after it. With no callback set, the event
  // is still sent.
  GetEventComp()->Send(SDKManagerEvents::GDPRAgreeEvent::Create());
  if (onGdprAgree_) onGdprAgree_();
}

void VSDKManager::KivSDK_GdprCancel() {
  Log("KivSDK_GdprCancel");
  GetEventComp()->Send(SDKManagerEvents::GDPRCancelEvent::Create());
  if (onGdprCancel_) onGdprCancel_();
}

void VSDKManager::KivSDK_OpenGdprUrl() {
  Log("KivSDK_OpenGdprUrl");
  // No event is sent here, so the callback is the only way out: with none set, the press leaves
  // just the log line.
  if (onGdprOpenUrl_) onGdprOpenUrl_();
}

void VSDKManager::KivSDK_MailDone(const std::string& text) {
  Log("KivSDK_MailDone:" + text);
  // Only a whole 32-bit decimal number is a result; anything else from the native side is dropped.
  int32_t result = 0;
  const char* end = text.data() + text.size();
  // The parser stops at the first character that does not fit, so the end position is tested as
  // well as the error. "12" gives 12 and "-3" gives -3; "12a" stops early, " 5" and "+5" do not
  // start a number, and 99999999999 is out of range.
  const auto [at, error] = std::from_chars(text.data(), end, result);
  if (text.empty() || error != std::errc() || at != end) {
    engine::Log::Warning("[VSDKManager] mail result is not a number; no event");
    return;
  }
  // The number is passed on unchanged; ShareCallback forwards it as a share result of the kind
  // "mail".
  GetEventComp()->Send(SDKManagerEvents::MailSendResult::Create(result));
}
