// The batch of local notifications: which candidates a pause schedules at which local times, in which
// order and with which texts, on an injected clock and time zone; the Android cleaning by OS version.
#include "platform/notification/notification_batch.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/time_zone.h"

namespace {

using notification::BatchInputs;
using VNotification::sNotification;

// Builds notification batches from fixed inputs and checks their ids, times, texts and log output
// without a running engine. Each test pins the time zone first, because the batch works out local
// times, and then passes the current moment as UTC seconds. A notice's endTime holds local clock
// digits counted as if they were UTC, while its seconds field is the real delay. The time helper
// uses timegm, which ignores the zone, so it serves both scales.
int64_t Utc(int year, int month, int day, int hour, int minute) {
  tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  return static_cast<int64_t>(timegm(&parts));
}

// Local seconds of a wall-clock time (the batch's endTime scale).
int64_t Local(int year, int month, int day, int hour, int minute) { return Utc(year, month, day, hour, minute); }

// The translation stub returns the text id, with the argument in brackets if there is one.
// Expected texts therefore show which id was chosen and whether the hint word was passed, as in
// TID_NOTIFICATION_ANSWER(ox).
BatchInputs Inputs(int64_t now) {
  BatchInputs in;
  in.now = now;
  in.hintWord = "ox";
  in.translate = [](std::string_view id, const std::optional<std::string>& arg) {
    return std::string(id) + (arg ? "(" + *arg + ")" : "");
  };
  return in;
}

// Ids are kept in batch order, so comparing the list checks the order as well as the selection.
std::vector<int> Ids(const std::vector<sNotification>& batch) {
  std::vector<int> ids;
  for (const sNotification& n : batch) ids.push_back(n.id);
  return ids;
}

// At 21:00 both 08:15 and 20:15 have passed, so today's ids 1 and 1000 are missing and tomorrow's
// 2 and 1001 lead. An away id is 3000 plus the days after 4 May: three on consecutive days, then
// every third day up to 3030, which falls on 3 June.
TEST(NotificationBatch, At21WithNoLevelEnteredTomorrowsReminderBonusAndTheThirteenAwayNotices) {
  testing_support::TimeZone zone("UTC");
  BatchInputs in = Inputs(Utc(2024, 5, 1, 21, 0));
  in.feedUnlocked = true;
  in.feedTimes = 2;
  std::vector<sNotification> batch = notification::BuildBatch(in);
  EXPECT_EQ(Ids(batch), (std::vector<int>{2, 1001, 3000, 3001, 3002, 3003, 3006, 3009, 3012, 3015, 3018, 3021, 3024,
                                          3027, 3030}));
  EXPECT_EQ(batch[0].endTime, Local(2024, 5, 2, 20, 15));
  EXPECT_EQ(batch[0].title, "TID_NOTIFICATION_NORMAL2_TITLE");
  // From 21:00 to 20:15 the next day is 23 h 15 min, or 83700 seconds.
  EXPECT_EQ(batch[0].seconds, 23 * 3600 + 15 * 60);
  EXPECT_EQ(batch[0].extra, "{id : 2}");
  EXPECT_EQ(batch[1].endTime, Local(2024, 5, 2, 8, 15));
  EXPECT_EQ(batch[14].endTime, Local(2024, 6, 3, 20, 15));  // 33 days on
  // Renumbering overwrites the ids with positions 0 to 14, so checks on the original ids have to
  // come before it.
  notification::Renumber(batch);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(batch[i].id, i) << i;
  EXPECT_EQ(batch[14].seqId, 14);
  EXPECT_EQ(batch[14].extra, "{id : 3030}");  // the extra keeps the id given at creation
}

// The answer hint needs enough time between entering the level and the notice. Entered at 14:00,
// today's 20:15 is only 6 h 15 min away and gets the plain reminder, while tomorrow's is 30 h 15
// min away and gets the hint.
TEST(NotificationBatch, TheLevelEnteredChoosesReminderOrAnswerHintPerDay) {
  testing_support::TimeZone zone("UTC");
  const struct {
    int enteredHour;  // 0: none
    const char* today;
    const char* tomorrow;
  } cases[] = {
      {0, "TID_NOTIFICATION_NORMAL5", "TID_NOTIFICATION_NORMAL5"},
      {14, "TID_NOTIFICATION_NORMAL5", "TID_NOTIFICATION_ANSWER(ox)"},
      {13, "TID_NOTIFICATION_ANSWER(ox)", "TID_NOTIFICATION_ANSWER(ox)"},  // 7 h 15 min before 20:15
  };
  for (const auto& c : cases) {
    BatchInputs in = Inputs(Utc(2024, 5, 1, 15, 0));
    in.reminderText = 5;
    // Zero must stay zero here, since it stands for no level entered; converting hour 0 would give
    // midnight instead.
    in.firstEnterTime = c.enteredHour ? Utc(2024, 5, 1, c.enteredHour, 0) : 0;
    std::vector<sNotification> batch = notification::BuildBatch(in);
    ASSERT_GE(batch.size(), 2u);
    EXPECT_EQ(batch[0].id, 1);
    EXPECT_EQ(batch[0].text, c.today) << c.enteredHour;
    EXPECT_EQ(batch[1].id, 2);
    EXPECT_EQ(batch[1].text, c.tomorrow) << c.enteredHour;
  }
}

TEST(NotificationBatch, TodaysFeedingBonusNeedsFeedingOpenNoLongCoolDownAndFeedsLeft) {
  testing_support::TimeZone zone("UTC");
  const struct {
    bool unlocked;
    int cd;
    int times;
    bool today;
  } cases[] = {
      {true, 0, 1, true},
      {true, 3600, 1, true},    // ends 08:00, before 08:15
      {true, 7200, 1, false},   // ends 09:00
      {false, 0, 1, false},
      {true, 0, 0, false},
  };
  for (const auto& c : cases) {
    BatchInputs in = Inputs(Utc(2024, 5, 1, 7, 0));
    in.feedUnlocked = c.unlocked;
    in.feedCd = c.cd;
    in.feedTimes = c.times;
    std::vector<int> ids = Ids(notification::BuildBatch(in));
    const bool hasToday = std::find(ids.begin(), ids.end(), 1000) != ids.end();
    const bool hasTomorrow = std::find(ids.begin(), ids.end(), 1001) != ids.end();
    EXPECT_EQ(hasToday, c.today) << c.cd << " " << c.times;
    // Tomorrow's bonus is expected in every row, even with feeding locked or no feeds left; the
    // conditions decide only about today's.
    EXPECT_TRUE(hasTomorrow);
  }
}

// The number in a text is the day modulo 3, plus 1: day 4 gives 2, day 5 gives 3, day 6 gives 1.
// The later notices are three days apart, so their own dates 7, 10 and 13 May would all give 2;
// counting on by one per notice keeps the texts changing.
TEST(NotificationBatch, AwayTextsCycleWithTheirOwnDayThenWithTheDayOfBPlusTheirCount) {
  testing_support::TimeZone zone("UTC");
  std::vector<sNotification> batch = notification::BuildBatch(Inputs(Utc(2024, 5, 1, 21, 0)));
  std::vector<std::string> texts;
  for (const sNotification& n : batch)
    if (n.id >= 3000) texts.push_back(n.text);
  // B is 4 May: its own days 4, 5, 6 for the first three; days 4 .. 13 for the ten later ones.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "TID_NOTIFICATION_AWAKE_2(ox)", "TID_NOTIFICATION_AWAKE_3(ox)", "TID_NOTIFICATION_AWAKE_1(ox)",
                       "TID_NOTIFICATION_REWARD_2", "TID_NOTIFICATION_REWARD_3", "TID_NOTIFICATION_REWARD_1",
                       "TID_NOTIFICATION_REWARD_2", "TID_NOTIFICATION_REWARD_3", "TID_NOTIFICATION_REWARD_1",
                       "TID_NOTIFICATION_REWARD_2", "TID_NOTIFICATION_REWARD_3", "TID_NOTIFICATION_REWARD_1",
                       "TID_NOTIFICATION_REWARD_2"}));
}

TEST(NotificationBatch, ADaylightSavingNightKeepsTheReminderAt2015WallClock) {
  testing_support::TimeZone zone("Europe/Berlin");
  // 21:00 CET on 30 March 2024; clocks go forward that night.
  std::vector<sNotification> batch = notification::BuildBatch(Inputs(Utc(2024, 3, 30, 20, 0)));
  ASSERT_FALSE(batch.empty());
  EXPECT_EQ(batch[0].endTime, Local(2024, 3, 31, 20, 15));
  EXPECT_EQ(batch[0].seconds, 22 * 3600 + 15 * 60);  // one hour less than the wall clock shows
  // 20:15 is already summer time, two hours ahead of UTC, so now plus the delay has to land on
  // 18:15 UTC.
  EXPECT_EQ(Utc(2024, 3, 30, 20, 0) + batch[0].seconds, Utc(2024, 3, 31, 18, 15));
}

// Version 5 loses both title and emoji, 6 only its title, and 10 keeps both. A version with no
// readable number is treated like 6, and ".8." is read as 8 despite its leading dot.
TEST(NotificationBatch, AndroidCleaningFollowsTheMajorVersion) {
  testing_support::TimeZone zone("UTC");
  // The text holds a four-byte emoji and a two-byte é. Only the emoji is removed, and the spaces
  // on either side of it both stay, hence the double space in the expected text.
  const std::string emoji = "go \xF0\x9F\x90\x9F fish \xC3\xA9";
  const struct {
    const char* platform;
    const char* version;
    bool keepsTitle;
    bool keepsEmoji;
  } cases[] = {
      {"Android", "6.0.1", false, true}, {"Android", "5.1", false, false}, {"Android", "10", true, true},
      {"Android", "", false, true},      {"Android", "x.1", false, true},  {"Android", ".8.", true, true},
      {"Linux", "5.1", true, true},  // no cleaning off Android
  };
  for (const auto& c : cases) {
    BatchInputs in = Inputs(Utc(2024, 5, 1, 21, 0));
    in.platform = c.platform;
    in.platformVersion = c.version;
    // Only the default title has a text of its own, so a title reading "default" proves the
    // replacement took place.
    in.translate = [&](std::string_view id, const std::optional<std::string>&) {
      return id == "TID_NOTIFICATION_TITLE_ANDROID" ? std::string("default") : emoji;
    };
    std::vector<sNotification> batch = notification::BuildBatch(in);
    ASSERT_FALSE(batch.empty());
    EXPECT_EQ(batch[0].title == "default", !c.keepsTitle) << c.platform << " " << c.version;
    EXPECT_EQ(batch[0].text, c.keepsEmoji ? emoji : "go  fish \xC3\xA9") << c.platform << " " << c.version;
  }
}

TEST(NotificationBatch, TheLogBlockNamesEachTypeAndEndsTheBatch) {
  testing_support::TimeZone zone("UTC");
  const int64_t now = Utc(2024, 5, 1, 21, 0);
  std::vector<sNotification> batch = notification::BuildBatch(Inputs(now));
  const std::string text = notification::DescribeBatch(batch, now);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the block begins with exactly this text.
  EXPECT_EQ(text.rfind("===- Scheduled Notifications:15 -===\n\tNotification (normal)\n"
                       "\t\tSchedule Time: (2024-05-01 21:00:00)\n\t\tEnd Time: (2024-05-02 20:15:00)\n",
                       0),
            0u);
  EXPECT_NE(text.find("\tNotification (awakeInactiveUsers)\n"), std::string::npos);
  // The batch has not been renumbered, and its last notice is the one created as 3030, so its
  // extra data closes the block.
  EXPECT_TRUE(text.ends_with("\t\tExtra Data: ({id : 3030})\n\n===- The End -===\n"));
}

}  // namespace
