// The native classes as a Linux desktop answers them: pages and mail through the system opener,
// the clipboard and the consent box through the window library, facts from the system's files.
// Asynchronous answers come a frame later, through the listener or as engine messages, as on a phone.
// Phone-only services (share sheet, gallery, notification pinning) answer "not done".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "device/native_layer.h"
#include "device/notification_file.h"

namespace engine {
class Engine;
}

namespace device {

NativeLayer MakeDesktopNativeLayer(engine::Engine& engine);

// The preference that keeps the player's consent answer: 1 agreed, 0 declined.
inline constexpr std::string_view kConsentPref = "device.consent";

class DesktopUtils : public Utils {
 public:
  // The consent box: title, message, buttons (link, agree, cancel); the pressed index, -1 for no box.
  using ChoiceBox = std::function<int(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& buttons)>;

  explicit DesktopUtils(engine::Engine& engine);
  void SetChoiceBox(ChoiceBox box) { choiceBox_ = std::move(box); }

  std::string getUDID(const std::string& proposal) override;
  std::string getLanguage() override;
  int64_t getTotalMemory() override;
  std::string getDeviceName() override;
  std::string getOSVersion() override;
  std::string getCountryCode() override;
  int64_t getSystemUpTime() override;
  int64_t getFileSystemFreeSize() override;
  bool hasNavBar() override { return false; }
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
  // Runs `answer` on the main thread at the start of the next frame.
  void Later(std::function<void()> answer);

  engine::Engine& engine_;
  ChoiceBox choiceBox_;
  std::vector<PendingNotice> batch_;
  int64_t generation_ = 0;
};

// The store's page of an app, where rating and the update prompts lead.
std::string StorePageOf(const std::string& appId);

// Pauses the game, then asks the program's loop to end: what the phone's exit does.
void QuitApp(engine::Engine& engine);

}  // namespace device
