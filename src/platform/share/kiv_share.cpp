/*
 * Forwards each share call to the native object of its app, when the engine has one. Without that
 * object a share does nothing and a check answers APP_NOT_INSTALL, so callers need no platform
 * test of their own.
 */
#include "platform/share/kiv_share.h"

#include "device/native_instances.h"
#include "gamedata/tables/project_config.h"

namespace KivSDK {
namespace {

// Android finds a FileProvider by this name, so it must equal the authority declared in the app
// manifest.
std::string Authority() { return std::string(ProjectConfig::PACKAGE_ID_ANDROID) + ".fileprovider"; }

// Keeps unknown codes out of the enum: 1 becomes APP_NOT_INSTALL, while 7 or -1 becomes
// NO_PERMISSION and is not taken for OK.
Share::Premise ToPremise(int value) {
  return value >= 0 && value <= 2 ? static_cast<Share::Premise>(value) : Share::Premise::NO_PERMISSION;
}

}  // namespace

void Share::ToSMS(const std::string& text) {
  if (auto& sms = device::Natives().sms) sms->KivShare_SMS(text);
}

Share::Premise Share::CheckInstagram() {
  auto& instagram = device::Natives().instagram;
  return instagram ? ToPremise(instagram->KivShare_InstagramCheck()) : Premise::APP_NOT_INSTALL;
}

void Share::ImageToInstagram(const std::string& path) {
  if (auto& instagram = device::Natives().instagram) instagram->KivShare_InstagramImage(path, Authority());
}

void Share::VideoToInstagram(const std::string& path) {
  if (auto& instagram = device::Natives().instagram) instagram->KivShare_InstagramVideo(path, Authority());
}

Share::Premise Share::CheckFBMessenger() {
  auto& fb = device::Natives().fb;
  return fb ? ToPremise(fb->KivShare_FBMessengerCheck()) : Premise::APP_NOT_INSTALL;
}

void Share::LinkToFBMessenger(const std::string& link) {
  if (auto& fb = device::Natives().fb) fb->KivShare_FBMessengerLink(link);
}

}  // namespace KivSDK
