/*
 * Answers the game's native calls on Linux. MakeDesktopNativeLayer builds the set of classes: the
 * small ones mostly log or give a fixed answer, while DesktopUtils passes its work to the facts,
 * window, mail and opener helpers. Listener answers are posted to the engine and the mail result
 * is queued in EngineMessages, so neither arrives inside the call that asked. Notifications need
 * their calls in order: begin empties the batch, add appends to it, and end writes it to a file
 * under a new generation and starts a separate notifier process.
 */
#include "device/desktop_native.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "device/desktop_facts.h"
#include "device/desktop_notices.h"
#include "device/desktop_sdl.h"
#include "device/engine_messages.h"
#include "device/install_id.h"
#include "device/mailto.h"
#include "device/system_opener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"

// Handed to posix_spawn, so the notifier runs with the game's own environment.
extern char** environ;

namespace device {

namespace {

void Log(const std::string& line) { engine::Log::Info("[Device] " + line); }

// The real clock, whatever test offsets the game's own clock carries: the notifier sleeps on it.
int64_t RealNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
// Only the part below a second, 0 to 999; endScheduleNotification adds it to RealNow() * 1000.
int64_t RealMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() % 1000;
}

// Starts the notifier that sits beside the game's program, in a session of its own so that it outlives
// the game's terminal and process group; the game reaps it if it ends first.
void StartNotifier(const std::filesystem::path& file, int64_t generation) {
  std::error_code ec;
  // The link gives the running program's own path, so the notifier is found whatever the working
  // directory is.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path program = self.parent_path() / std::string(kNotifierProgram);
  // ec is tested first because is_regular_file overwrites it; a failed read_symlink would
  // otherwise go unnoticed.
  if (ec || !std::filesystem::is_regular_file(program, ec)) {
    engine::Log::Warning("[Device] no " + std::string(kNotifierProgram) + " beside the game: notifications not shown");
    return;
  }
  // Named, non-const strings: argv needs writable char pointers, and these must stay valid until
  // posix_spawn returns.
  std::string path = program.string(), schedule = file.string(), expected = std::to_string(generation);
  char* argv[] = {path.data(), schedule.data(), expected.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so the message below uses that result and not
  // errno.
  const int failed = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    engine::Log::Warning("[Device] could not start " + path + ": " + std::strerror(failed));
    return;
  }
  Log("notifier started for generation " + expected);
  // waitpid blocks until the notifier ends, hence a thread of its own; without the wait an ended
  // notifier would stay a zombie while the game runs.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

class DesktopMyUtils final : public MyUtils {
 public:
  explicit DesktopMyUtils(engine::Engine& engine) : engine_(engine) {}
  void stopNotificationTopping() override { Log("no pinned notification to stop"); }
  bool gmsAPIAvailability() override { return false; }
  void exit() override { QuitApp(engine_); }
  void switchAppIcon(const std::string& name) override { Log("no app icon to switch to " + name); }
  void lineShare(const std::string&, const std::string&, const std::string&, const std::string&) override {
    Log("no LINE share on the desktop");
  }
  // The desktop reports no permission, so the player's own switch decides.
  void getNotificationAuthorization(const std::string&) override {}

 private:
  engine::Engine& engine_;
};

// A tester may stand in an install referrer with the setting "install_referrer".
class DesktopReferrer final : public ReferrerReceiver {
 public:
  explicit DesktopReferrer(engine::Engine& engine) : engine_(engine) {}
  std::string get() override { return engine_.GetSettings().GetString("install_referrer", ""); }

 private:
  engine::Engine& engine_;
};

// No text messages: the message goes to the clipboard; no result (the share settles by its timer).
class DesktopSms final : public KivShareSms {
 public:
  explicit DesktopSms(engine::Engine& engine) : engine_(engine) {}
  void KivShare_SMS(const std::string& text) override { CopyForSharing(engine_, text); }

 private:
  engine::Engine& engine_;
};

// Neither app is installed on a desktop (premise 1).
class DesktopInstagram final : public KivShareInstagram {
 public:
  int KivShare_InstagramCheck() override { return 1; }
  void KivShare_InstagramImage(const std::string&, const std::string&) override { Log("no Instagram"); }
  void KivShare_InstagramVideo(const std::string&, const std::string&) override { Log("no Instagram"); }
};

class DesktopFb final : public KivShareFb {
 public:
  int KivShare_FBMessengerCheck() override { return 1; }
  void KivShare_FBMessengerLink(const std::string&) override { Log("no Messenger"); }
};

}  // namespace

// Four of these classes keep a reference to the engine, so the engine must outlive the returned
// layer.
NativeLayer MakeDesktopNativeLayer(engine::Engine& engine) {
  NativeLayer layer;
  layer.utils = std::make_unique<DesktopUtils>(engine);
  layer.myUtils = std::make_unique<DesktopMyUtils>(engine);
  layer.referrer = std::make_unique<DesktopReferrer>(engine);
  layer.sms = std::make_unique<DesktopSms>(engine);
  layer.instagram = std::make_unique<DesktopInstagram>();
  layer.fb = std::make_unique<DesktopFb>();
  return layer;
}

std::string StorePageOf(const std::string& appId) {
  return "https://play.google.com/store/apps/details?id=" + appId;
}

void QuitApp(engine::Engine& engine) {
  engine.SetPaused(true);
  engine.Quit();
}

// The real message box is the default; SetChoiceBox can replace it, for example to answer without
// a window.
DesktopUtils::DesktopUtils(engine::Engine& engine) : engine_(engine), choiceBox_(&ShowChoiceBox) {}

void DesktopUtils::Later(std::function<void()> answer) { engine_.Post(std::move(answer)); }

// The proposal is ignored. With a data folder the id comes from the install id file there; without
// one nothing here keeps the id between calls.
std::string DesktopUtils::getUDID(const std::string& proposal) {
  if (engine_.DataDir().empty()) return RandomHexId();  // no data folder: an id for this run only
  return ReadOrCreateInstallId(engine_.DataDir() / std::string(kInstallIdFile));
}

std::string DesktopUtils::getLanguage() { return desktop::SystemLanguageOfLocale(desktop::LocaleFromEnvironment()); }
int64_t DesktopUtils::getTotalMemory() { return desktop::TotalMemoryBytes(); }
std::string DesktopUtils::getDeviceName() { return desktop::DeviceName(); }
std::string DesktopUtils::getOSVersion() { return desktop::OsVersion(); }
std::string DesktopUtils::getCountryCode() { return desktop::CountryOfLocale(desktop::LocaleFromEnvironment()); }
int64_t DesktopUtils::getSystemUpTime() { return desktop::UpTimeMilliseconds(); }
int64_t DesktopUtils::getFileSystemFreeSize() { return desktop::FreeBytesAt(engine_.DataDir()); }

void DesktopUtils::sendEmail(const std::string& title, const std::string& body, const std::string& address) {
  // 1: the composer is open; 3: it could not be opened.
  const bool started = trySendEmail(title, body, address);
  EngineMessages::Get().Send("VSDKManager", "KivSDK_MailDone", started ? "1" : "3");
}

bool DesktopUtils::trySendEmail(const std::string& title, const std::string& body, const std::string& address) {
  // This check only writes the log line; the address goes on to MailtoUrl as it was given.
  if (!address.empty() && !IsPlainMailAddress(address)) Log("the mail address is not plain; the recipient is left empty");
  return OpenMailComposer(MailtoUrl(address, title, body));
}

void DesktopUtils::rateApp(const std::string& appId) { OpenInBrowser(StorePageOf(appId)); }

void DesktopUtils::nativeShare(const std::string& title, const std::string& content, const std::string& url,
                               const std::string&, std::shared_ptr<UtilsListener> listener) {
  // No share sheet: the text goes to the clipboard, and the sheet answers 0 (shared).
  CopyForSharing(engine_, title + "\n" + content + "\n" + url);
  // The lambda holds its own shared_ptr, which keeps the listener alive until the answer runs. A
  // null listener is accepted here.
  Later([listener] {
    if (listener) listener->onShareResult("0");
  });
}

void DesktopUtils::saveImageToGallery(const std::string&, const std::string&, std::shared_ptr<UtilsListener> listener) {
  Log("no gallery on the desktop");
  // The flag is true for an image and false in saveVideoToGallery, so one callback serves both.
  // The listener must not be null.
  Later([listener] { listener->onFailedToSaveToGallery(true); });
}

void DesktopUtils::saveVideoToGallery(const std::string&, const std::string&, std::shared_ptr<UtilsListener> listener) {
  Log("no gallery on the desktop");
  Later([listener] { listener->onFailedToSaveToGallery(false); });
}

void DesktopUtils::setClipboard(const std::string& content) { SetClipboardText(content); }

// A valid kept answer is replayed to the listener without showing a box. Otherwise the box is
// shown until the player agrees or declines, or until no box can be shown; the call blocks
// meanwhile, but the listener still hears later.
void DesktopUtils::showSystemGdpr(const std::string& title, const std::string& message, const std::string& linkTitle,
                                  const std::string& linkUrl, const std::string& agreeTitle,
                                  const std::string& cancelTitle, std::shared_ptr<UtilsListener> listener) {
  engine::Prefs& prefs = engine_.GetPrefs();
  if (prefs.HasKey(kConsentPref)) {
    // Two defaults tell an integer apart from a value of another kind.
    const int kept = prefs.GetInt(kConsentPref, -1);
    // A kept 1 reads as 1 both times and passes. A value that yields the default reads as -1 and
    // then -2 and fails the first test; a kept 5 passes that test but fails the range.
    if (kept == prefs.GetInt(kConsentPref, -2) && (kept == 0 || kept == 1)) {
      const bool agreed = kept == 1;
      Later([listener, agreed] { agreed ? listener->onGdprAgree() : listener->onGdprCancel(); });
      return;
    }
    engine::Log::Warning("[Device] the kept consent answer is not 0 or 1; asked again");
    prefs.DeleteKey(kConsentPref);
  }
  for (;;) {
    // The result is an index into this list: 0 link, 1 agree, 2 cancel. Reordering the labels
    // changes what the tests below mean.
    const int pressed = choiceBox_(title, message, {linkTitle, agreeTitle, cancelTitle});
    if (pressed == 0) {
      // The link opens the page and the box comes back.
      OpenInBrowser(linkUrl);
      Later([listener] { listener->onOpenGdprUrl(); });
      continue;
    }
    // Nothing is stored here, so the next call asks again.
    if (pressed < 0) {
      Log("no consent box can be shown; declined for this run");
      Later([listener] { listener->onGdprCancel(); });
      return;
    }
    // Any index but 1 declines. That includes a closed box, which ShowChoiceBox reports as the
    // last button, 2.
    const bool agreed = pressed == 1;
    prefs.SetInt(kConsentPref, agreed ? 1 : 0);
    prefs.Save();
    Later([listener, agreed] { agreed ? listener->onGdprAgree() : listener->onGdprCancel(); });
    return;
  }
}

void DesktopUtils::exit() { QuitApp(engine_); }

// endScheduleNotification leaves the batch filled, so without this call the old entries would be
// written again with the new ones.
void DesktopUtils::beginScheduleNotification() { batch_.clear(); }

// Turns the delay into an absolute time in Unix seconds: 60 at 1700000000 is stored as 1700000060.
// The id is not stored, so adding the same id twice gives two entries.
void DesktopUtils::addNotification(int32_t id, int32_t seconds, const std::string& title, const std::string& text) {
  batch_.push_back({RealNow() + seconds, title, text});
}

void DesktopUtils::addRepeatNotification(int32_t id, int32_t seconds, const std::string& title, const std::string& text,
                                         int32_t intervalSeconds) {
  // The notifier shows each entry once; a repeat shows at its first time only.
  Log("notification " + std::to_string(id) + " repeats every " + std::to_string(intervalSeconds) +
      " s; shown once on the desktop");
  addNotification(id, seconds, title, text);
}

void DesktopUtils::endScheduleNotification(const std::string& receiverClassName) {
  if (engine_.DataDir().empty()) {
    Log("no data folder: " + std::to_string(batch_.size()) + " notifications not scheduled");
    return;
  }
  // Milliseconds of the real clock, so a later run's batch never reuses an earlier generation.
  generation_ = std::max(generation_ + 1, RealNow() * 1000 + RealMilliseconds());
  const std::filesystem::path file = engine_.DataDir() / std::string(kNotificationFileName);
  std::string error;
  // The file must be in place before the notifier starts, since that process is given its path and
  // generation. An empty batch is written as well.
  if (!WriteScheduleFile(file, {generation_, batch_}, &error)) {
    engine::Log::Warning("[Device] notifications not scheduled: " + error);
    return;
  }
  Log(std::to_string(batch_.size()) + " notifications for " + receiverClassName + " written to " + file.string());
  // Without a window the schedule is still written, but no notifier is started.
  if (HasWindow()) StartNotifier(file, generation_);
}

// Drops the whole schedule by removing its file, whatever receiver is named. The batch in memory
// and a running notifier are not touched from here.
void DesktopUtils::unScheduleNotification(const std::string&) {
  if (engine_.DataDir().empty()) return;
  const std::filesystem::path file = engine_.DataDir() / std::string(kNotificationFileName);
  // A missing file is the normal case of nothing scheduled and passes silently; other errors are
  // logged. errno has to be read before another call can change it.
  if (::unlink(file.c_str()) == 0) Log("scheduled notifications cleared");
  else if (errno != ENOENT) engine::Log::Warning("[Device] cannot remove " + file.string() + ": " + std::strerror(errno));
}

}  // namespace device
