/*
 * Forwards platform requests to the native objects device::Utils and device::MyUtils. The
 * device-fact getters share one pattern: a member that is still empty, or zero for memory, is
 * filled from the native object and then returned. Sharing, gallery saves and the GDPR dialog
 * return nothing and pass Listener() along with their arguments. The cached members have no lock
 * of their own, so these getters must not run on several threads at once.
 */
#include "device/platform_utils_desktop.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

std::string VPlatformUtilsDesktop::GetUUID() {
  // A value set through SetCustomUUID lands in the same member, so it wins here and the native
  // object is not asked.
  if (!udid_.empty()) return udid_;
  // An empty answer is not kept, so the next call asks again.
  udid_ = utils_.getUDID(GenUUID(10));
  return udid_;
}

std::string VPlatformUtilsDesktop::GetSystemLanguage() {
  // The converted language code is what is kept, so a known code skips the conversion too.
  if (systemLanguage_.empty()) systemLanguage_ = SystemLangToLanguageCode(utils_.getLanguage());
  return systemLanguage_;
}

int64_t VPlatformUtilsDesktop::GetTotalMemory() {
  // Zero stands for not known yet, so a native answer of 0 is asked for again on the next call.
  if (totalMemory_ == 0) totalMemory_ = utils_.getTotalMemory();
  return totalMemory_;
}

std::string VPlatformUtilsDesktop::GetDeviceName() {
  if (deviceName_.empty()) deviceName_ = utils_.getDeviceName();
  return deviceName_;
}

std::string VPlatformUtilsDesktop::GetPlatformVersion() {
  if (platformVersion_.empty()) platformVersion_ = utils_.getOSVersion();
  return platformVersion_;
}

std::string VPlatformUtilsDesktop::GetCountryCode() {
  if (countryCode_.empty()) countryCode_ = utils_.getCountryCode();
  return countryCode_;
}

void VPlatformUtilsDesktop::SendEmail(const std::string& title, const std::string& body, const std::string& address) {
  utils_.sendEmail(title, body, address);
}

bool VPlatformUtilsDesktop::TrySendEmail(const std::string& title, const std::string& body,
                                         const std::string& address) {
  return utils_.trySendEmail(title, body, address);
}

void VPlatformUtilsDesktop::RateApp(const std::string& appId) { utils_.rateApp(appId); }

void VPlatformUtilsDesktop::NativeShare(const std::string& title, const std::string& content, const std::string& url,
                                        const std::string& image) {
  utils_.nativeShare(title, content, url, image, Listener());
}

void VPlatformUtilsDesktop::SaveImageToGallery(const std::string& folder, const std::string& imagePath) {
  utils_.saveImageToGallery(folder, imagePath, Listener());
}

void VPlatformUtilsDesktop::SaveVideoToGallery(const std::string& folder, const std::string& videoPath) {
  utils_.saveVideoToGallery(folder, videoPath, Listener());
}

void VPlatformUtilsDesktop::ScheduleNotifications(const std::vector<Notification>& list,
                                                  const std::string& receiverClassName) {
  // Begin, the adds in list order, then end with the receiver class name. An empty list still
  // makes the begin and end calls.
  utils_.beginScheduleNotification();
  for (const Notification& n : list) {
    // An interval of zero or less means a single notification; 3600 would go to the repeating
    // call.
    if (n.intervalSeconds <= 0) utils_.addNotification(n.id, n.seconds, n.title, n.text);
    else utils_.addRepeatNotification(n.id, n.seconds, n.title, n.text, n.intervalSeconds);
  }
  utils_.endScheduleNotification(receiverClassName);
}

void VPlatformUtilsDesktop::ClearNotifications(const std::string& receiverClassName) {
  utils_.unScheduleNotification(receiverClassName);
}

void VPlatformUtilsDesktop::ShowSystemGdpr(const std::string& title, const std::string& message,
                                           const std::string& linkTitle, const std::string& linkUrl,
                                           const std::string& agreeTitle, const std::string& cancelTitle) {
  utils_.showSystemGdpr(title, message, linkTitle, linkUrl, agreeTitle, cancelTitle, Listener());
}

bool MyPlatformUtilsDesktop::gmsAPIAvailability() {
  myUtils_.gmsAPIAvailability();  // asked, as on the phone, but the answer is not used
  return false;
}

void MyPlatformUtilsDesktop::SwitchAppIcon(const std::string& iconName) {
  if (iconName.empty()) return;
  std::string lower = iconName;
  // The native object gets "gold" for "Gold". The lambda takes unsigned char because std::tolower
  // is undefined for the negative values a plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  myUtils_.switchAppIcon(lower);
}

void MyPlatformUtilsDesktop::GetNotificationAuthorization(const std::string&) {
  myUtils_.getNotificationAuthorization("authorized");
}
