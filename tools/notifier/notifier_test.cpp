// quillmere-notifier on a message bus of its own with a fake desktop notification service: the order
// and texts of what it shows, markup escaped only for a service that reads it, late entries skipped,
// its end when the schedule file is deleted or replaced, and the files and buses it cannot use.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/notification_file.h"
#include "notification_fakes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

using notifier_fakes::FakeNotificationService;
using notifier_fakes::PrivateBus;

// Each test gets a data folder of its own, and the notifier runs as a real child process against
// it. The fixture tracks one child at a time in pid_, so a test calls WaitForEnd before it starts
// the next one.
class NotifierTest : public testing::Test {
 protected:
  NotifierTest() {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/notifier-data-XXXXXX";
    dir_ = mkdtemp(pattern);
    file_ = dir_ / std::string(device::kNotificationFileName);
  }
  ~NotifierTest() override {
    // pid_ is still set only when the child was never reaped, for example after a failed assertion
    // or a wait that timed out. It is killed and reaped before its folder is removed.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Write(int64_t generation, std::vector<device::PendingNotice> entries) {
    std::string error;
    // A failed ASSERT here leaves only this helper; the test is marked as failed but carries on.
    ASSERT_TRUE(device::WriteScheduleFile(file_, {generation, std::move(entries)}, &error)) << error;
  }
  void Start(const std::string& busAddress, int64_t generation) {
    std::string program = QUILL_NOTIFIER, path = file_.string(), expected = std::to_string(generation);
    char* argv[] = {program.data(), path.data(), expected.data(), nullptr};
    // The child gets just these two variables instead of the test's own environment, so its
    // notifications go to the private bus and not to the desktop of whoever runs the tests.
    std::vector<std::string> env = {"DBUS_SESSION_BUS_ADDRESS=" + busAddress, "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  }
  // The notifier's exit code once it has ended, or -1 when it still runs after `limit`.
  int WaitForEnd(std::chrono::seconds limit = std::chrono::seconds(15)) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Once reaped, the number may be given to another process; zero keeps the destructor from
        // killing that one.
        pid_ = 0;
        // A child ended by a signal gives 128, which matches none of the exit codes the tests
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  fs::path dir_, file_;
  pid_t pid_ = 0;
};

TEST_F(NotifierTest, TheFileIsOwnerOnlyAndReadsBackWithInvalidTextMadeValid) {
  // The byte 0xFF never occurs in valid UTF-8, so it must read back as U+FFFD, the bytes EF BF BD.
  Write(7, {{5, "t\xff", "x"}});
  struct stat info {};
  ASSERT_EQ(stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(file_);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  auto read = device::DecodeSchedule(text, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->generation, 7);
  ASSERT_EQ(read->entries.size(), 1u);
  EXPECT_EQ(read->entries[0].title, "t\xEF\xBF\xBD");
  EXPECT_FALSE(fs::exists(dir_ / "notifications.json.tmp"));
}

TEST_F(NotifierTest, EntriesShowInTimeOrderWithTheirTextsAndMarkupEscapedOnlyWhereRead) {
  const struct {
    bool bodyMarkup;
    std::vector<std::string> shown;
  } cases[] = {
      {false, {"first <b>|a & b", "second|<i>x</i>", "third|bad \xEF\xBF\xBD byte"}},
      {true, {"first <b>|a &amp; b", "second|&lt;i&gt;x&lt;/i&gt;", "third|bad \xEF\xBF\xBD byte"}},
  };
  for (const auto& c : cases) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty()) << "no dbus-daemon";
    FakeNotificationService service(bus.Address(), c.bodyMarkup);
    ASSERT_TRUE(service.Ready()) << service.Error();
    const int64_t now = Now();
    // The entries are out of order on purpose. By time they run -700, -2, +1, +2: the first is
    // past the 600 second limit and is skipped, the second is late but within it and shows at
    // once. Titles keep their raw <b> in both cases; only bodies are escaped.
    Write(3, {{now + 1, "second", "<i>x</i>"},
              {now - 700, "too late", "skipped"},
              {now - 2, "first <b>", "a & b"},
              {now + 2, "third", "bad \xff byte"}});
    Start(bus.Address(), 3);
    EXPECT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(service.Shown(), c.shown) << c.bodyMarkup;
  }
}

TEST_F(NotifierTest, DeletingOrReplacingTheFileEndsItWithNothingShown) {
  for (const bool replace : {false, true}) {
    PrivateBus bus;
    FakeNotificationService service(bus.Address(), false);
    ASSERT_TRUE(service.Ready()) << service.Error();
    // Due in 60 seconds, far beyond the 5 second wait below, so an end in time can only come from
    // the change to the file.
    Write(10, {{Now() + 60, "later", "x"}});
    Start(bus.Address(), 10);
    // The notifier sets up its watch before it first calls the service. Changing the file earlier
    // could end it at its opening checks, also with exit code 0, and the watch would go untested.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!service.Asked() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(service.Asked()) << "the notifier never reached the service";
    if (replace) Write(11, {{Now() + 60, "newer", "y"}});
    else fs::remove(file_);
    EXPECT_EQ(WaitForEnd(std::chrono::seconds(5)), 0) << replace;
    EXPECT_TRUE(service.Shown().empty()) << replace;
  }
}

TEST_F(NotifierTest, FilesAndBusesItCannotUseShowNothing) {
  PrivateBus bus;
  FakeNotificationService service(bus.Address(), false);
  ASSERT_TRUE(service.Ready()) << service.Error();
  const struct {
    const char* name;
    const char* content;  // null: no file
    int64_t generation;   // asked for
    int exitCode;
  } cases[] = {
      {"damaged", "{\"generation\": 1, \"entries\": [{\"at\": \"soon\"", 1, 1},
      {"not a schedule", "[1, 2]", 1, 1},
      {"an entry without text", R"({"generation": 1, "entries": [{"at": 1, "title": "t"}]})", 1, 1},
      {"another generation", R"({"generation": 2, "entries": [{"at": 1, "title": "t", "text": "x"}]})", 1, 0},
      {"no file", nullptr, 1, 0},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left, so that the case with null content really finds no file.
    fs::remove(file_);
    if (c.content) std::ofstream(file_) << c.content;
    Start(bus.Address(), c.generation);
    EXPECT_EQ(WaitForEnd(), c.exitCode) << c.name;
  }
  EXPECT_TRUE(service.Shown().empty());

  PrivateBus empty;  // no service on it
  // The file is valid and its entry is due now, which leaves the silent bus as the reason for exit
  // code 1.
  Write(1, {{Now(), "t", "x"}});
  Start(empty.Address(), 1);
  EXPECT_EQ(WaitForEnd(), 1);
}

}  // namespace
