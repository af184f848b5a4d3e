// The record's feeding timers on a settable server clock, in zones at both ends of the day and one
// with daylight saving.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "gamedata/record/user_data.h"
#include "support/engine_fixture.h"
#include "support/time_zone.h"

namespace {

class Rules final : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 0; }
  int MaxLevelID() const override { return 300; }
  FeedRules Feeding() const override { return feed; }
  FeedRules feed{.openLevel = 10, .cd = 600, .max = 3, .surpriseDayFirst = 1, .surpriseDay = 3};
};

// The UTC second of a local wall-clock time in the current zone.
int64_t Local(int y, int mo, int d, int h, int mi) {
  tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

// "HH:MM" of a UTC second in the current zone.
std::string WallClock(int64_t s) {
  time_t t = static_cast<time_t>(s);
  tm local{};
  localtime_r(&t, &local);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
  return text;
}

class FeedTimersTest : public testing_support::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::unique_ptr<UserData> Record(int level = 12) {
    RecordEnvironment env;
    env.rules = &rules;
    env.serverTimestamp = [this] { return now; };
    env.localTimestamp = [this] { return now; };
    auto record = std::make_unique<UserData>(env);
    record->Init();
    record->UnlockLevel(level);
    return record;
  }
  Rules rules;
  int64_t now = 0;
};

TEST_P(FeedTimersTest, CycleOfFeedsThenWaitToLocalMidnight) {
  testing_support::TimeZone zone(GetParam());
  now = Local(2024, 5, 10, 10, 0);
  auto record = Record(5);
  EXPECT_EQ(record->GetFeedCd(), 10000);
  EXPECT_TRUE(record->IsFeedSurprise());
  EXPECT_FALSE(record->TryUnlockFeed());  // below the open level
  record->UnlockLevel(10);
  EXPECT_TRUE(record->TryUnlockFeed());
  EXPECT_TRUE(record->CanFeed());
  now += 50;
  EXPECT_TRUE(record->TryUnlockFeed());
  EXPECT_EQ(record->Members().nextFeedTime, now - 50);  // a second unlock moves nothing

  record->FeedOnce();
  EXPECT_EQ(record->GetFeedCd(), 600);
  EXPECT_EQ(record->GetFeedTimes(), 2);
  now += 600;
  EXPECT_TRUE(record->CanFeed());
  record->FeedOnce();
  now += 600;
  record->FeedOnce();  // the third of the cycle: until midnight
  EXPECT_EQ(record->Members().feedTimes, 0);
  EXPECT_EQ(record->GetFeedTimes(), 3);  // read as a full cycle during the wait
  EXPECT_EQ(record->Members().nextFeedTime, Local(2024, 5, 11, 0, 0));
}

TEST_P(FeedTimersTest, LateFeedsCrossMidnightAndANewDayResetsTheCycle) {
  testing_support::TimeZone zone(GetParam());
  now = Local(2024, 5, 10, 23, 55);
  auto record = Record();
  record->TryUnlockFeed();
  record->FeedOnce();
  EXPECT_EQ(WallClock(record->Members().nextFeedTime), "00:05");
  now += 60;  // still before midnight: the next feed's date is not today's
  record->RefreshFeedTimes();
  EXPECT_EQ(record->Members().feedTimes, 0);

  // A cycle that ends five minutes before midnight still waits the whole cool-down.
  record->Members().feedTimes = 2;
  record->FeedOnce();
  EXPECT_EQ(record->GetFeedCd(), 600);
}

TEST_P(FeedTimersTest, SurpriseFallsDueAtTheMidnightThatStartsTheNthDay) {
  testing_support::TimeZone zone(GetParam());
  now = Local(2024, 5, 10, 10, 0);
  auto record = Record();
  record->RefreshFeedSurpriseTime(true);
  EXPECT_EQ(record->Members().nextFeedSupriseTime, Local(2024, 5, 11, 0, 0));
  EXPECT_FALSE(record->IsFeedSurprise());
  record->RefreshFeedSurpriseTime(false);
  EXPECT_EQ(record->Members().nextFeedSupriseTime, Local(2024, 5, 13, 0, 0));
  rules.feed.surpriseDayFirst = 0;
  record->RefreshFeedSurpriseTime(true);
  EXPECT_TRUE(record->IsFeedSurprise());  // today's midnight has passed
}

INSTANTIATE_TEST_SUITE_P(Zones, FeedTimersTest, ::testing::Values("Etc/GMT-14", "Etc/GMT+12", "Europe/Berlin"));

TEST_F(FeedTimersTest, AcrossDaylightSavingTheWaitEndsAtRealMidnight) {
  testing_support::TimeZone zone("Europe/Berlin");
  struct Case {
    int month, day;
    int64_t wait;
  };
  // 01:00 on the days the clocks go forward and back: 22 and 24 real hours to midnight.
  for (const Case c : {Case{3, 31, 22 * 3600}, Case{10, 27, 24 * 3600}}) {
    now = Local(2024, c.month, c.day, 1, 0);
    auto record = Record();
    record->TryUnlockFeed();
    record->Members().feedTimes = 2;
    record->FeedOnce();
    EXPECT_EQ(record->Members().nextFeedTime - now, c.wait) << c.month;
    EXPECT_EQ(WallClock(record->Members().nextFeedTime), "00:00") << c.month;
  }
}

TEST_F(FeedTimersTest, AFarFutureNextFeedNeverWrapsToReady) {
  now = 1700000000;
  auto record = Record();
  for (int64_t next : {now + (int64_t{1} << 32), int64_t{INT64_MAX}}) {
    record->Members().nextFeedTime = next;
    EXPECT_EQ(record->GetFeedCd(), INT_MAX);
    EXPECT_FALSE(record->CanFeed());
  }
  record->Members().nextFeedTime = now - 5000;
  EXPECT_EQ(record->GetFeedCd(), 0);
  record->DebugFeed();
  EXPECT_FALSE(record->IsFeedUnlocked());
}

}  // namespace
