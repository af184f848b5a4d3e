// The platform utilities over the native classes: each operation is one call of the native class,
// and device facts are asked once and kept (an empty answer counts as not known).
#pragma once

#include "device/native_layer.h"
#include "device/platform_utils.h"

// Holds a reference to the native object without owning it, so that object must outlive this one.
// Text facts and the memory size are cached; values that change while the program runs, such as
// uptime and free space, go to the native object on every call.
class VPlatformUtilsDesktop : public VPlatformUtils {
 public:
  explicit VPlatformUtilsDesktop(device::Utils& utils) : utils_(utils) {}

  std::string GetUUID() override;
  // Overwrites the cached id, so GetUUID returns this value without a native call. An empty string
  // clears the cache, and the next GetUUID asks the native object again.
  void SetCustomUUID(const std::string& uuid) override { udid_ = uuid; }
  std::string GetSystemLanguage() override;
  int64_t GetTotalMemory() override;
  std::string GetDeviceName() override;
  // Fixed text, while GetPlatformVersion asks the native object.
  std::string GetPlatform() override { return "Linux"; }
  std::string GetPlatformVersion() override;
  void SendEmail(const std::string& title, const std::string& body, const std::string& address) override;
  bool TrySendEmail(const std::string& title, const std::string& body, const std::string& address) override;
  void RateApp(const std::string& appId) override;
  std::string GetCountryCode() override;
  void NativeShare(const std::string& title, const std::string& content, const std::string& url,
                   const std::string& image) override;
  void SaveImageToGallery(const std::string& folder, const std::string& imagePath) override;
  void SaveVideoToGallery(const std::string& folder, const std::string& videoPath) override;
  void ScheduleNotifications(const std::vector<Notification>& list, const std::string& receiverClassName) override;
  void ClearNotifications(const std::string& receiverClassName) override;
  int64_t GetSystemUpTime() override { return utils_.getSystemUpTime(); }
  bool HasNavBar() override { return utils_.hasNavBar(); }
  void Exit() override { utils_.exit(); }
  void SetClipboard(const std::string& content) override { utils_.setClipboard(content); }
  void ShowSystemGdpr(const std::string& title, const std::string& message, const std::string& linkTitle,
                      const std::string& linkUrl, const std::string& agreeTitle,
                      const std::string& cancelTitle) override;
  int64_t GetFileSystemFreeSize() override { return utils_.getFileSystemFreeSize(); }

 private:
  device::Utils& utils_;
  // Empty means not known yet; the matching getter fills its member on the first call that gets a
  // non-empty answer.
  std::string udid_, countryCode_, systemLanguage_, deviceName_, platformVersion_;
  int64_t totalMemory_ = 0;
};

// Works on its own pair of native objects, held by reference and not owned, so both must outlive
// this one. Nothing is cached here.
class MyPlatformUtilsDesktop : public MyPlatformUtils {
 public:
  MyPlatformUtilsDesktop(device::MyUtils& myUtils, device::ReferrerReceiver& referrer)
      : myUtils_(myUtils), referrer_(referrer) {}

  void stopNotificationTopping() override { myUtils_.stopNotificationTopping(); }
  bool gmsAPIAvailability() override;
  // Goes to MyUtils, whereas VPlatformUtilsDesktop::Exit goes to Utils.
  void Exit() override { myUtils_.exit(); }
  void SwitchAppIcon(const std::string& iconName) override;
  void LineShare(const std::string& title, const std::string& content, const std::string& imgUrl,
                 const std::string& urlShare) override {
    myUtils_.lineShare(title, content, imgUrl, urlShare);
  }
  std::string GetReferrer() override { return referrer_.get(); }
  // "authorized" whatever the caller passes.
  void GetNotificationAuthorization(const std::string& cbParam) override;

 private:
  device::MyUtils& myUtils_;
  device::ReferrerReceiver& referrer_;
};
