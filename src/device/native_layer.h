// The phone's native classes as the game reaches them: one interface per class, its methods named as
// the native statics. The desktop answers them itself (desktop_native.h); tests record them
// (fake_native.h). A listener's methods may be called on any thread: whoever implements
// UtilsListener copies the arguments and hands the work to the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace device {

// "com.kivsdk.core.UtilsListener"
class UtilsListener {
 public:
  virtual ~UtilsListener() = default;
  virtual void onShareResult(const std::string& result) = 0;
  virtual void onSucceedInSavingToGallery(bool isImage) = 0;
  virtual void onFailedToSaveToGallery(bool isImage) = 0;
  virtual void onSucceedInGrantingPermissionToGallery() = 0;
  virtual void onFailedToGrantPermissionToGallery() = 0;
  virtual void onFailedToShareFbm(const std::string& errorMessage) = 0;
  virtual void onSucceedInSharingFbm() = 0;
  virtual void onCancelShareFbm() = 0;
  virtual void onGdprAgree() = 0;
  virtual void onGdprCancel() = 0;
  virtual void onOpenGdprUrl() = 0;
};

// "com.kivsdk.core.Utils"
class Utils {
 public:
  virtual ~Utils() = default;

  // Device facts
  // The id of this install; `proposal` is a fresh id the native side may take when it has none.
  virtual std::string getUDID(const std::string& proposal) = 0;
  // The system language code ("zhs", "zh", "de", ...).
  virtual std::string getLanguage() = 0;
  virtual int64_t getTotalMemory() = 0;
  virtual std::string getDeviceName() = 0;
  virtual std::string getOSVersion() = 0;
  virtual std::string getCountryCode() = 0;
  virtual int64_t getSystemUpTime() = 0;
  virtual int64_t getFileSystemFreeSize() = 0;
  virtual bool hasNavBar() = 0;

  // Services; answers come later as engine messages or through the listener
  virtual void sendEmail(const std::string& title, const std::string& body, const std::string& address) = 0;
  virtual bool trySendEmail(const std::string& title, const std::string& body, const std::string& address) = 0;
  virtual void rateApp(const std::string& appId) = 0;
  virtual void nativeShare(const std::string& title, const std::string& content, const std::string& url,
                           const std::string& image, std::shared_ptr<UtilsListener> listener) = 0;
  virtual void saveImageToGallery(const std::string& folder, const std::string& path,
                                  std::shared_ptr<UtilsListener> listener) = 0;
  virtual void saveVideoToGallery(const std::string& folder, const std::string& path,
                                  std::shared_ptr<UtilsListener> listener) = 0;
  virtual void setClipboard(const std::string& content) = 0;
  virtual void showSystemGdpr(const std::string& title, const std::string& message, const std::string& linkTitle,
                              const std::string& linkUrl, const std::string& agreeTitle,
                              const std::string& cancelTitle, std::shared_ptr<UtilsListener> listener) = 0;
  virtual void exit() = 0;

  // Local notifications
  virtual void beginScheduleNotification() = 0;
  virtual void addNotification(int32_t id, int32_t seconds, const std::string& title, const std::string& text) = 0;
  virtual void addRepeatNotification(int32_t id, int32_t seconds, const std::string& title, const std::string& text,
                                     int32_t intervalSeconds) = 0;
  virtual void endScheduleNotification(const std::string& receiverClassName) = 0;
  virtual void unScheduleNotification(const std::string& receiverClassName) = 0;
};

// "com.kivsdk.core.MyUtils"
class MyUtils {
 public:
  virtual ~MyUtils() = default;
  virtual void stopNotificationTopping() = 0;
  virtual bool gmsAPIAvailability() = 0;
  virtual void exit() = 0;
  virtual void switchAppIcon(const std::string& name) = 0;
  virtual void lineShare(const std::string& title, const std::string& content, const std::string& imgUrl,
                         const std::string& urlShare) = 0;
  virtual void getNotificationAuthorization(const std::string& cbParam) = 0;
};

// "com.kivsdk.core.ReferrerReceiver"
class ReferrerReceiver {
 public:
  virtual ~ReferrerReceiver() = default;
  virtual std::string get() = 0;
};

// "com.kivsdk.core.KivShare_SMS"
class KivShareSms {
 public:
  virtual ~KivShareSms() = default;
  virtual void KivShare_SMS(const std::string& text) = 0;
};

// "com.kivsdk.core.KivShare_Instagram"; the checks answer a premise (0 OK, 1 not installed).
class KivShareInstagram {
 public:
  virtual ~KivShareInstagram() = default;
  virtual int KivShare_InstagramCheck() = 0;
  virtual void KivShare_InstagramImage(const std::string& path, const std::string& authority) = 0;
  virtual void KivShare_InstagramVideo(const std::string& path, const std::string& authority) = 0;
};

// "com.kivsdk.core.KivShare_FB"
class KivShareFb {
 public:
  virtual ~KivShareFb() = default;
  virtual int KivShare_FBMessengerCheck() = 0;
  virtual void KivShare_FBMessengerLink(const std::string& link) = 0;
};

// One of each, as a platform provides them.
struct NativeLayer {
  std::unique_ptr<Utils> utils;
  std::unique_ptr<MyUtils> myUtils;
  std::unique_ptr<ReferrerReceiver> referrer;
  std::unique_ptr<KivShareSms> sms;
  std::unique_ptr<KivShareInstagram> instagram;
  std::unique_ptr<KivShareFb> fb;
};

}  // namespace device
