// VPlatformUtils: the device facts and phone services the game reads from the platform (device id,
// language, country, device name, OS version, uptime, mail, rating page, notifications, share sheet,
// gallery, clipboard, consent box, exit, screen queries). It sits in the device layer because layers
// below the platform bridge use it. One instance per engine, made on first use over that engine's
// native layer (native_instances.h); answers read from the native side are kept for the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace device {
class UtilsListener;
}

class VPlatformUtils {
 public:
  // One local notification of a batch; an interval of 0 or less fires once.
  struct Notification {
    int32_t id = 0;
    int32_t seconds = 0;
    std::string title, text;
    int32_t intervalSeconds = 0;
  };

  // System language code -> game language code, in this order.
  static const std::vector<std::pair<std::string, std::string>>& LangMap();
  static constexpr std::string_view DefaultLanguage = "EN";

  // The current engine's instance.
  static VPlatformUtils& Instance();
  virtual ~VPlatformUtils() = default;

  // Device facts
  virtual std::string GetUUID() = 0;
  virtual void SetCustomUUID(const std::string& uuid) = 0;
  virtual std::string GetSystemLanguage() = 0;
  virtual int64_t GetTotalMemory() = 0;
  virtual std::string GetDeviceName() = 0;
  virtual std::string GetPlatform() = 0;
  virtual std::string GetPlatformVersion() = 0;
  // Mail and rating
  virtual void SendEmail(const std::string& title, const std::string& body, const std::string& address) = 0;
  virtual bool TrySendEmail(const std::string& title, const std::string& body, const std::string& address) = 0;
  virtual void RateApp(const std::string& appId) = 0;
  virtual std::string GetCountryCode() = 0;
  // Notification permission (nothing on this platform)
  virtual void RequestNotificationAuthorization(const std::string& cbParam) {}
  virtual void GetNotificationAuthorization(const std::string& cbParam) {}
  virtual void OpenNotificationSettings() {}
  // Share sheet and gallery
  virtual void NativeShare(const std::string& title, const std::string& content, const std::string& url,
                           const std::string& image) = 0;
  virtual void SaveImageToGallery(const std::string& folder, const std::string& imagePath) = 0;
  virtual void SaveVideoToGallery(const std::string& folder, const std::string& videoPath) = 0;
  // Local notifications
  virtual void ScheduleNotifications(const std::vector<Notification>& list, const std::string& receiverClassName) = 0;
  virtual void ClearNotifications(const std::string& receiverClassName) = 0;
  // Milliseconds since the device started, read on every call.
  virtual int64_t GetSystemUpTime() = 0;
  // The last IPv4 address of this machine; "?" when it has none.
  virtual std::string GetIpAddress();
  // "UTC" and the whole hours of the local offset with a sign: UTC+8, UTC-3, UTC+0.
  virtual std::string GetTimeZone();
  virtual bool HasNavBar() { return false; }
  virtual void Exit() {}
  virtual void NeverSleep();
  virtual void SetClipboard(const std::string& content) = 0;
  // The consent box; its answer comes through the listener.
  virtual void ShowSystemGdpr(const std::string& title, const std::string& message, const std::string& linkTitle,
                              const std::string& linkUrl, const std::string& agreeTitle,
                              const std::string& cancelTitle) = 0;
  virtual engine::Rect GetSafeArea();
  // True when the safe area starts more than 10 pixels from the left edge, or else from the bottom edge.
  virtual bool IsIPhoneX();
  virtual int64_t GetFileSystemFreeSize() = 0;

  // A proposal for a device id: `length` letters a-z, each uniform, from the system's secure generator.
  static std::string GenUUID(int length);
  // The game language of a system language code: the exact LangMap entry, else "EN".
  static std::string SystemLangToLanguageCode(std::string_view systemLanguage);
  // A per-install stand-in for the phone's hardware id: HMAC-SHA256 of the machine id keyed by the
  // package id, hex. Never sent anywhere.
  std::string GetAndroidId() const;
  static std::string AndroidIdOf(std::string_view machineId, std::string_view packageId);

  // Where the native side's answers go (set by the platform bridge); without one they are logged.
  void SetListener(std::shared_ptr<device::UtilsListener> listener) { listener_ = std::move(listener); }
  void SetPackageId(std::string packageId) { packageId_ = std::move(packageId); }

 protected:
  std::shared_ptr<device::UtilsListener> Listener();

 private:
  std::shared_ptr<device::UtilsListener> listener_;
  std::string packageId_;
};

// A few game-specific extras: notification pinning, services check, exit, app icon, LINE share,
// install referrer, permission query. The base does nothing.
class MyPlatformUtils {
 public:
  static MyPlatformUtils& Instance();
  virtual ~MyPlatformUtils() = default;

  virtual void stopNotificationTopping() {}
  virtual bool gmsAPIAvailability() { return true; }
  virtual void Exit() {}
  virtual void SwitchAppIcon(const std::string& iconName) {}
  virtual void SystemShare(const std::string& title, const std::string& content, const std::string& imgUrl,
                           const std::string& urlShare) {}
  virtual void LineShare(const std::string& title, const std::string& content, const std::string& imgUrl,
                         const std::string& urlShare) {}
  virtual std::string GetReferrer() { return {}; }
  virtual void GetNotificationAuthorization(const std::string& cbParam) {}
};
