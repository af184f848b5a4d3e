// The desktop's delivery of a batch: the schedule file the notifier reads, written whole and owner-only
// with fire times on the real clock and a new generation each time, and removed when the batch is
// cleared. Headless runs start no notifier.
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "device/desktop_native.h"
#include "device/notification_file.h"
#include "support/engine_fixture.h"

namespace {

class DesktopNotificationFileTest : public testing_support::EngineTest {
 protected:
  std::filesystem::path File() const { return dataDir_.Path() / "notifications.json"; }
  device::NoticeSchedule Read() const {
    std::ifstream in(File());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    std::optional<device::NoticeSchedule> schedule = device::DecodeSchedule(text, &error);
    EXPECT_TRUE(schedule) << error;
    return schedule.value_or(device::NoticeSchedule{});
  }
  static int64_t RealNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

TEST_F(DesktopNotificationFileTest, ABatchReplacesTheFileAndAClearRemovesIt) {
  device::DesktopUtils utils(Eng());
  utils.unScheduleNotification("receiver");  // nothing to remove: no complaint
  EXPECT_FALSE(log_.Contains("cannot remove"));

  const int64_t before = RealNow();
  utils.beginScheduleNotification();
  utils.addNotification(0, 75, "Evening", "Play a level");
  utils.addRepeatNotification(1, 3600, "Bonus", "Collect it", 86400);
  utils.endScheduleNotification("receiver");
  const int64_t after = RealNow();
  struct stat info {};
  ASSERT_EQ(stat(File().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const device::NoticeSchedule first = Read();
  ASSERT_EQ(first.entries.size(), 2u);
  EXPECT_GE(first.entries[0].fireAt, before + 75);
  EXPECT_LE(first.entries[0].fireAt, after + 75);
  EXPECT_EQ(first.entries[0].title, "Evening");
  EXPECT_EQ(first.entries[1].text, "Collect it");
  EXPECT_FALSE(log_.Contains("notifier started"));  // no window

  utils.beginScheduleNotification();
  utils.addNotification(0, 10, "Only", "one");
  utils.endScheduleNotification("receiver");
  const device::NoticeSchedule second = Read();
  EXPECT_GT(second.generation, first.generation);
  ASSERT_EQ(second.entries.size(), 1u);  // the earlier entries are gone

  utils.unScheduleNotification("receiver");
  EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
