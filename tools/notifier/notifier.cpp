// quillmere-notifier FILE GENERATION
//
// Shows the entries of the game's schedule file through the desktop notification service, each once at
// its time, in the order of their times. It ends after the last entry, or as soon as the file is
// deleted or replaced by another generation (the game cleared the reminders or wrote a new batch).
// Entries more than ten minutes late are skipped. Titles are plain text; bodies are escaped when the
// service reads markup in them. Texts that are not valid UTF-8 are made valid. Lines go to stderr.
#include <libnotify/notify.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "device/notification_file.h"

namespace {

constexpr int64_t kLatestShown = 600;  // seconds late

void Say(const std::string& line) { std::fprintf(stderr, "[quillmere-notifier] %s\n", line.c_str()); }

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The schedule in the file, or none when it is missing or damaged (`missing` tells which).
std::optional<device::NoticeSchedule> Read(const std::filesystem::path& file, bool* missing) {
  std::ifstream in(file, std::ios::binary);
  *missing = !in;
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<device::NoticeSchedule> schedule = device::DecodeSchedule(text.str(), &error);
  if (!schedule) Say("damaged schedule file " + file.string() + ": " + error);
  return schedule;
}

std::string Valid(const std::string& text) {
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  std::string out = valid;
  g_free(valid);
  return out;
}

bool ServiceReadsMarkup() {
  GList* caps = notify_get_server_caps();
  bool markup = false;
  for (GList* c = caps; c; c = c->next)
    if (std::strcmp(static_cast<const char*>(c->data), "body-markup") == 0) markup = true;
  g_list_free_full(caps, g_free);
  return markup;
}

bool Show(const device::PendingNotice& notice, bool markup) {
  std::string body = Valid(notice.text);
  if (markup) {
    gchar* escaped = g_markup_escape_text(body.c_str(), -1);
    body = escaped;
    g_free(escaped);
  }
  NotifyNotification* n = notify_notification_new(Valid(notice.title).c_str(), body.c_str(), nullptr);
  GError* error = nullptr;
  const bool shown = notify_notification_show(n, &error);
  if (!shown) {
    Say(std::string("the notification service refused a notification: ") + (error ? error->message : "?"));
    g_clear_error(&error);
  }
  g_object_unref(n);
  return shown;
}

// Watches the file's folder; true when the file is still the given generation after what happened.
class Watch {
 public:
  Watch(const std::filesystem::path& file, int64_t generation) : file_(file), generation_(generation) {
    fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd_ >= 0)
      inotify_add_watch(fd_, file.parent_path().c_str(),
                        IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF);
  }
  ~Watch() {
    if (fd_ >= 0) close(fd_);
  }
  bool Ok() const { return fd_ >= 0; }

  // Sleeps up to `seconds` (0: just looks); false as soon as the file is gone or another generation.
  bool WaitWhileOurs(int64_t seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max<int64_t>(seconds, 0));
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      const int ready = poll(&p, 1, static_cast<int>(std::clamp<int64_t>(left.count(), 0, 60000)));
      if (ready > 0 && Drained() && !StillOurs()) return false;
      if (ready == 0 && std::chrono::steady_clock::now() >= deadline) return StillOurs();
    }
  }

 private:
  // Reads the pending events; true when one of them concerns the file or the folder itself.
  bool Drained() {
    alignas(inotify_event) char buffer[4096];
    bool relevant = false;
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return relevant;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_Q_OVERFLOW)) ||
            (e->len && file_.filename() == e->name))
          relevant = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }
  bool StillOurs() {
    bool missing = false;
    std::optional<device::NoticeSchedule> now = Read(file_, &missing);
    return now && now->generation == generation_;
  }

  std::filesystem::path file_;
  int64_t generation_;
  int fd_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    Say("usage: quillmere-notifier FILE GENERATION");
    return 2;
  }
  const std::filesystem::path file = std::filesystem::absolute(argv[1]);
  char* end = nullptr;
  const long long generation = std::strtoll(argv[2], &end, 10);
  if (!end || *end != '\0') {
    Say("the generation is not a number");
    return 2;
  }
  bool missing = false;
  std::optional<device::NoticeSchedule> schedule = Read(file, &missing);
  if (missing) {
    Say("no schedule file: nothing to show");
    return 0;
  }
  if (!schedule) return 1;
  if (schedule->generation != generation) {
    Say("the schedule file holds another batch: nothing to show");
    return 0;
  }
  Watch watch(file, generation);
  if (!watch.Ok()) {
    Say("cannot watch the data folder");
    return 1;
  }
  if (!notify_init("Quillmere")) {
    Say("no notification service");
    return 1;
  }
  // Also the first call to the service: without one there is nothing to show on.
  GError* error = nullptr;
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocolVersion = nullptr;
  if (!notify_get_server_info(&name, &vendor, &version, &protocolVersion)) {
    Say("no notification service answers");
    notify_uninit();
    return 1;
  }
  g_free(name), g_free(vendor), g_free(version), g_free(protocolVersion);
  g_clear_error(&error);
  const bool markup = ServiceReadsMarkup();

  std::stable_sort(schedule->entries.begin(), schedule->entries.end(),
                   [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
  for (const device::PendingNotice& notice : schedule->entries) {
    if (!watch.WaitWhileOurs(notice.fireAt - Now())) {
      Say("the schedule was cleared or replaced");
      break;
    }
    if (Now() - notice.fireAt > kLatestShown) {
      Say("skipped a notification " + std::to_string(Now() - notice.fireAt) + " s late");
      continue;
    }
    Show(notice, markup);
  }
  notify_uninit();
  return 0;
}
