// Recording stand-ins of the native classes for tests: every call is written as one line
// ("getUDID(abc)", "sendEmail(title|body|address)") to a shared journal, and the answers are fields a
// test sets. The listener a call receives is kept so a test can answer through it, from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/native_layer.h"

namespace device {

// The ordered record of calls that the fakes of one layer share. Each method takes the lock, so
// calls from several threads may be mixed freely.
class CallJournal {
 public:
  void Add(std::string line);
  std::vector<std::string> Lines() const;
  void Clear();

 private:
  // Mutable so that Lines, which is const, can still lock it.
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

// Takes the place of DesktopUtils in a test. Set the answer fields before the code under test
// reads them: they are plain members without a lock, unlike the journal.
class FakeUtils : public Utils {
 public:
  explicit FakeUtils(std::shared_ptr<CallJournal> journal) : journal_(std::move(journal)) {}

  // Answers
  std::string udid = "fake-udid", language = "en", deviceName = "Fake", osVersion = "1.0", countryCode = "US";
  // Returned as they stand by getTotalMemory, getSystemUpTime and getFileSystemFreeSize.
  int64_t totalMemory = 4096, upTime = 1000, freeSize = 2048;
  // Affects trySendEmail only; sendEmail returns nothing and sends no result message here.
  bool trySendEmailAnswer = true;
  // Null until a share, gallery or consent call stores its listener. Holding it here also keeps
  // the listener alive after the caller has let go of it.
  std::shared_ptr<UtilsListener> lastListener;

  std::string getUDID(const std::string& proposal) override;
  std::string getLanguage() override;
  int64_t getTotalMemory() override;
  std::string getDeviceName() override;
  std::string getOSVersion() override;
  std::string getCountryCode() override;
  int64_t getSystemUpTime() override;
  int64_t getFileSystemFreeSize() override;
  bool hasNavBar() override;
  void sendEmail(const std::string& title, const std::string& body, const std::string& address) override;
  bool trySendEmail(const std::string& title, const std::string& body, const std::string& address) override;
  void rateApp(const std::string& appId) override;
  void nativeShare(const std::string& title, const std::string& content, const std::string& url,
                   const std::string& image, std::shared_ptr<UtilsListener> listener) override;
  void saveImageToGallery(const std::string& folder, const std::string& path,
                          std::shared_ptr<UtilsListener> listener) override;
  void saveVideoToGallery(const std::string& folder, const std::string& path,
                          std::shared_ptr<UtilsListener> listener) override;
  void setClipboard(const std::string& content) override;
  void showSystemGdpr(const std::string& title, const std::string& message, const std::string& linkTitle,
                      const std::string& linkUrl, const std::string& agreeTitle, const std::string& cancelTitle,
                      std::shared_ptr<UtilsListener> listener) override;
  void exit() override;
  void beginScheduleNotification() override;
  void addNotification(int32_t id, int32_t seconds, const std::string& title, const std::string& text) override;
  void addRepeatNotification(int32_t id, int32_t seconds, const std::string& title, const std::string& text,
                             int32_t intervalSeconds) override;
  void endScheduleNotification(const std::string& receiverClassName) override;
  void unScheduleNotification(const std::string& receiverClassName) override;

 private:
  std::shared_ptr<CallJournal> journal_;
};

// Has no answer fields: its methods record the call, and the one that returns a value gives a
// constant.
class FakeMyUtils : public MyUtils {
 public:
  explicit FakeMyUtils(std::shared_ptr<CallJournal> journal) : journal_(std::move(journal)) {}
  void stopNotificationTopping() override;
  bool gmsAPIAvailability() override;
  void exit() override;
  void switchAppIcon(const std::string& name) override;
  void lineShare(const std::string& title, const std::string& content, const std::string& imgUrl,
                 const std::string& urlShare) override;
  void getNotificationAuthorization(const std::string& cbParam) override;

 private:
  // Shared ownership, so the journal can still be read after the fake itself is gone.
  std::shared_ptr<CallJournal> journal_;
};

class FakeReferrer : public ReferrerReceiver {
 public:
  explicit FakeReferrer(std::shared_ptr<CallJournal> journal) : journal_(std::move(journal)) {}
  // Empty unless a test sets it, so get() then returns an empty string.
  std::string referrer;
  std::string get() override;

 private:
  std::shared_ptr<CallJournal> journal_;
};

// A whole layer of fakes writing to one journal; `utils`, `myUtils` and `referrer` point into it.
struct FakeNativeLayer {
  FakeNativeLayer();
  NativeLayer Take();  // hands the classes over; the pointers stay valid while the layer lives

  // Created by its initializer before the constructor body runs, which is why the constructor can
  // already pass it to the fakes.
  std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
  // These three do not own anything. They point at objects held by layer_ and, after Take, by the
  // layer that was returned; once that is destroyed they must not be used.
  FakeUtils* utils = nullptr;
  FakeMyUtils* myUtils = nullptr;
  FakeReferrer* referrer = nullptr;

 private:
  // Owns the fakes until Take; if Take is not called, they are destroyed together with this
  // struct.
  NativeLayer layer_;
};

}  // namespace device
