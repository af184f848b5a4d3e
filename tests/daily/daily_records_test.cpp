// The daily challenge's part of the player record: day ids under several zones, the saved texts and
// their 370-day window, the month reward rule, reading damaged texts, tickets, valid months, the
// opening at level 16 and the debug operations.
#include <gtest/gtest.h>

#include <vector>

#include "daily/daily_records_fixture.h"
#include "foundation/core/event_manager.h"
#include "foundation/toolbox/base85.h"
#include "gamedata/record/fly_events.h"
#include "support/time_zone.h"

namespace daily_test {
namespace {

TEST(DailyDayIds, CivilDaysFromTheEpoch) {
  struct Case {
    local_seconds date;
    int id;
    const char* text;
  };
  // Ids count days from 1 January 2019, and earlier dates fall back to 0. For 29 February 2024:
  // five years with one leap day are 1826 days, January adds 31 and February 28 more, which makes
  // 1885. The time of day plays no part.
  const std::vector<Case> cases = {
      {At(2019, 1, 1), 0, "2019.1.1"},
      {At(2019, 1, 1, 23, 59), 0, "2019.1.1"},
      {At(2018, 12, 31, 12), 0, "2019.1.1"},
      {At(1970, 1, 1), 0, "2019.1.1"},
      {At(2019, 3, 27), 85, "2019.3.27"},
      {At(2020, 1, 14), 378, "2020.1.14"},
      {At(2024, 2, 29), 1885, "2024.2.29"},
      {At(2024, 3, 1), 1886, "2024.3.1"},
      {At(2024, 3, 1, 23, 59, 59), 1886, "2024.3.1"},
      {At(9999, 12, 31, 23), UserData::kMaxDayId, "9999.12.31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UserData::DateToDayId(c.date), c.id);
    EXPECT_EQ(UserData::DayIdToDateString(c.id), c.text);
    // Dates before 2019 all share id 0, so only dates from there on can be turned back into
    // themselves, cut to midnight.
    if (c.date >= At(2019, 1, 1)) EXPECT_EQ(UserData::DayIdToDate(c.id), local_seconds{floor<days>(c.date)});
  }
  // The way back is clamped at both ends: a negative id gives the first day, one that is too large
  // gives the last day of 9999.
  EXPECT_EQ(UserData::DayIdToDate(-5), At(2019, 1, 1));
  EXPECT_EQ(UserData::DayIdToDate(1 << 30), At(9999, 12, 31));
  EXPECT_EQ(UserData::DateToYearMonthNum(At(2024, 3, 31, 10)), 202403);
}

class DailyRecords : public DailyRecordTest {};

// "Today" by the device clock in the device zone, read anew at each use; the 05:00 UTC game day plays no part.
TEST_F(DailyRecords, TodayFollowsTheZone) {
  struct Case {
    // POSIX notation, where the sign is reversed: "JST-9" is nine hours ahead of UTC and "EST5"
    // five hours behind.
    const char* zone;
    local_seconds utc;
    int today;
  };
  // At 20:00 UTC on 29 February it is 05:00 on 1 March in "JST-9" (1886) but 15:00 on the 29th in
  // "EST5" (1885). The rows around 05:00 UTC give the same id on both sides, and the last two rows
  // reach the dates at the outermost zones.
  const std::vector<Case> cases = {
      {"JST-9", At(2024, 2, 29, 20), 1886},
      {"EST5", At(2024, 2, 29, 20), 1885},
      {"UTC0", At(2024, 3, 1, 3), 1886},
      {"UTC0", At(2024, 3, 1, 4, 59, 59), 1886},
      {"UTC0", At(2024, 3, 1, 5), 1886},
      {"<+14>-14", At(2024, 2, 29, 10), 1886},
      {"<-12>12", At(2024, 3, 1, 11), 1885},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    // Replaces the fixture's UTC0 for this one case and has to stand before the record is asked
    // for its day.
    testing_support::TimeZone zone(c.zone);
    auto record = NewDailyRecord();
    // The case gives UTC, so the seconds are counted straight from the epoch. SetToday() would
    // read the same time as local time in the zone under test.
    now = (c.utc - local_seconds{}).count();
    EXPECT_EQ(record->TodayDayId(), c.today);
    now += 86400;
    EXPECT_EQ(record->TodayDayId(), c.today + 1) << "read again, not kept";
  }
}

TEST_F(DailyRecords, DaylightSavingDaysKeepOneId) {
  testing_support::TimeZone zone("Europe/Berlin");
  auto record = NewDailyRecord();
  // In Berlin 31 March 2024 has 23 hours and 27 October has 25. Half past midnight and half past
  // eleven at night must still give one id, so days cannot be counted by dividing local seconds
  // from a fixed offset.
  for (auto [local, id] : {std::pair{At(2024, 3, 31, 0, 30), 1916}, {At(2024, 3, 31, 23, 30), 1916},
                           {At(2024, 10, 27, 0, 30), 2126}, {At(2024, 10, 27, 23, 30), 2126}}) {
    SetToday(local);
    EXPECT_EQ(record->TodayDayId(), id);
  }
}

TEST_F(DailyRecords, TextsKeepThe370DayWindow) {
  SetToday(At(2024, 3, 1, 12));
  auto record = NewDailyRecord();
  record->OnDailyChallengeFinished(1886);
  record->OnDailyChallengeFinished(1887);
  // An id is written in base 85 with a space after it: 1886 = 22 * 85 + 16 becomes "MG", and the
  // next day "MH".
  EXPECT_EQ(record->Members().dailyRecords, "MG MH ");

  // Across the leap day: 370 days before 2024-03-01 is 2023-02-25.
  const int today = 1886;
  // One day on the edge of the window and one just beyond it on either side. Only the text is cut
  // to the window; the set in memory keeps all three.
  for (int id : {today - 370, today - 371, today + 371}) record->OnDailyChallengeFinished(id);
  EXPECT_TRUE(record->IsDailyChallengePassed(today - 371)) << "kept until the next load";
  const std::string text = record->Members().dailyRecords;
  EXPECT_NE(text.find(Base85::To(today - 370) + " "), std::string::npos);
  EXPECT_EQ(text.find(Base85::To(today - 371) + " "), std::string::npos);
  EXPECT_EQ(text.find(Base85::To(today + 371) + " "), std::string::npos);

  // A new record that knows only the text shows what survives a save: the day 370 back is there,
  // the two at 371 are gone.
  auto reloaded = NewDailyRecord();
  ASSERT_TRUE(LoadDaily(*reloaded, {{"dailyRecords", text}}));
  EXPECT_TRUE(reloaded->IsDailyChallengePassed(today - 370));
  EXPECT_FALSE(reloaded->IsDailyChallengePassed(today - 371));
  EXPECT_FALSE(reloaded->IsDailyChallengePassed(today + 371));
  // Only 1 and 2 March 2024 count for this month; the day kept from February 2023 does not.
  EXPECT_EQ(reloaded->GetPassedCountInYearMonth(At(2024, 3, 5)), 2);
}

TEST_F(DailyRecords, MonthRewardsQueueAtTheirThresholds) {
  SetToday(At(2024, 3, 31, 9));
  auto record = NewDailyRecord();
  int pauses = 0;
  // Counts only pauses for coins, since the comparison adds 1 or 0. The returned handle is kept so
  // that the listener stays registered through the test.
  auto listener = VEventManager::Instance()->Listen<GameEvents::UserResSyncPause>(
      [&pauses](GameEvents::UserResSyncPause& e) { pauses += e.type == ItemType::COIN; });

  // Passed out of order (tickets for earlier days included): each threshold is reached once.
  for (int d : {9, 2, 30, 4, 5}) record->OnDailyChallengeFinished(UserData::DateToDayId(At(2024, 3, d)));
  ASSERT_EQ(record->UntakenDailyRewards().size(), 1u);
  EXPECT_EQ(record->UntakenDailyRewards().front(), (UserData::UntakeDailyReward{floor<days>(At(2024, 3, 5)), 0, 5}));
  // The saved form is the date as yymmdd, then the threshold, then the reward index, closed by a
  // bar.
  EXPECT_EQ(record->Members().untakeRewardsRecord, "240305 5 0|");

  const int64_t coins = record->GetCoin();
  std::optional<UserData::UntakeDailyReward> taken = record->TakeDailyChallangeReward();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->rewardIndex, 0);
  EXPECT_EQ(record->GetCoin(), coins + 50);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(record->Members().untakeRewardsRecord, "");
  EXPECT_FALSE(record->TakeDailyChallangeReward()) << "an empty queue";

  // Days already passed are left out. The 30th is among them, so the month ends at 30 passed days,
  // and the count goes through 10, 20 and 28 once each.
  for (int d = 1; d <= 29; ++d)
    if (!record->IsDailyChallengePassed(At(2024, 3, d))) record->OnDailyChallengeFinished(UserData::DateToDayId(At(2024, 3, d)));
  // 10, 20 and 28 passed: three more entries; the badge grants nothing and returns its entry.
  ASSERT_EQ(record->UntakenDailyRewards().size(), 3u);
  EXPECT_EQ(record->UntakenDailyRewards().back().rewardIndex, 3);
  // These two takes pay the rewards for 10 and 20 days and leave the badge at the front of the
  // queue.
  record->TakeDailyChallangeReward();
  record->TakeDailyChallangeReward();
  const int64_t before = record->GetCoin();
  taken = record->TakeDailyChallangeReward();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->rewardIndex, 3);
  EXPECT_EQ(record->GetCoin(), before);
  // One pause for each of the three coin rewards and none for the badge.
  EXPECT_EQ(pauses, 3);
}

TEST_F(DailyRecords, WorthlessAndStaleRewards) {
  SetToday(At(2024, 3, 31, 9));
  // Index 0 is worth nothing and index 1 has a negative value, to show that the two are treated
  // differently: the first never enters the queue, the second enters and is discarded when taken.
  dailyRules.Set(3, {1, 2, 3, 28}, {0, -5, 40, 1});
  auto record = NewDailyRecord();
  record->OnDailyChallengeFinished(UserData::DateToDayId(At(2024, 3, 1)));
  EXPECT_TRUE(record->UntakenDailyRewards().empty()) << "a reward of 0 never queues";
  record->OnDailyChallengeFinished(UserData::DateToDayId(At(2024, 3, 2)));
  ASSERT_EQ(record->UntakenDailyRewards().size(), 1u);
  record->OnDailyChallengeFinished(UserData::DateToDayId(At(2024, 3, 3)));
  const int64_t coins = record->GetCoin();
  EXPECT_FALSE(record->TakeDailyChallangeReward()) << "a negative reward queues but gives nothing";
  // The entry with -5 was removed although nothing was returned, so it cannot block the reward of
  // 40 behind it.
  EXPECT_EQ(record->UntakenDailyRewards().size(), 1u);

  dailyRules.Set(3, {1, 2, 4, 28}, {0, -5, 40, 1});  // the table changed: the entry is stale
  // The entry was queued for 3 days, and the table now asks for 4 at that index. It is dropped
  // without paying, and the saved text is emptied with it.
  EXPECT_FALSE(record->TakeDailyChallangeReward());
  EXPECT_TRUE(record->UntakenDailyRewards().empty());
  EXPECT_EQ(record->GetCoin(), coins);
  EXPECT_EQ(record->Members().untakeRewardsRecord, "");
}

TEST_F(DailyRecords, LeapFebruaryCountsTo29) {
  SetToday(At(2024, 3, 1, 9));
  auto record = NewDailyRecord();
  // Index 3 has 28 in the row and is raised to 29 in a leap February. 2100 is not a leap year and
  // 2000 is, by the rule for centuries; the other indexes keep their value, and an index out of
  // range gives -1.
  EXPECT_EQ(record->GetCoinStarByIndex(At(2024, 2, 1), 3), 29);
  EXPECT_EQ(record->GetCoinStarByIndex(At(2023, 2, 1), 3), 28);
  EXPECT_EQ(record->GetCoinStarByIndex(At(2100, 2, 1), 3), 28);
  EXPECT_EQ(record->GetCoinStarByIndex(At(2000, 2, 1), 3), 29);
  EXPECT_EQ(record->GetCoinStarByIndex(At(2024, 2, 1), 2), 20);
  EXPECT_EQ(record->GetCoinStarByIndex(At(2024, 2, 1), 4), -1);
  for (int d = 1; d <= 29; ++d) record->OnDailyChallengeFinished(UserData::DateToDayId(At(2024, 2, d)));
  EXPECT_EQ(record->GetPassedCountInYearMonth(At(2024, 2, 10)), 29);
  // In a leap year the 28th pass queues nothing; the badge entry carries the 29th and the
  // threshold 29.
  EXPECT_EQ(record->UntakenDailyRewards().back(), (UserData::UntakeDailyReward{floor<days>(At(2024, 2, 29)), 3, 29}));
  EXPECT_EQ(record->Members().untakeRewardsRecord, "240205 5 0|240210 10 1|240220 20 2|240229 29 3|");
  dailyRules.rows.erase(4);
  // The day is recorded even though April has no row; only the reward is left out, with a line in
  // the log.
  record->OnDailyChallengeFinished(UserData::DateToDayId(At(2024, 4, 30)));
  EXPECT_EQ(record->GetPassedCountInYearMonth(At(2024, 4, 1)), 1);
  EXPECT_TRUE(log_.Contains("no daily_challenge row")) << "a month without a row queues nothing";
}

// Damaged texts (a cloud copy is outside input): only the bad piece is skipped, and later members still load.
TEST_F(DailyRecords, DamagedTextsSkipOnlyTheirPiece) {
  SetToday(At(2024, 3, 20, 9));
  auto record = NewDailyRecord();
  // The last piece is still escaped: once decoded it reads MI, a tab, MJ. Decoding therefore has
  // to come before splitting, and a tab separates pieces as a space does.
  ASSERT_TRUE(LoadDaily(*record, {{"dailyRecords", "MG M\" MH 123456 zzzzz \\u004dI\\tMJ"},
                                  {"dailyTicketRecords", "N. Mx Ml"},
                                  {"untakeRewardsRecord",
                                   "240312 10 1|240313 word 2|240314 5|240315 5 7|240316 0 1|241301 5 0|"
                                   "240229 29 3||241231 5 0|99 5 0 1|"},
                                  {"dailyOpenDay", 1880},
                                  {"level", 20}}));
  EXPECT_EQ(record->DailyPassedDays(), (std::set<int>{1886, 1887, 1888, 1889}));
  // The text is kept as it was loaded, damaged pieces included; only the set of days is filtered.
  EXPECT_EQ(record->Members().dailyRecords, "MG M\" MH 123456 zzzzz MI\tMJ") << "stored unescaped";
  EXPECT_EQ(record->DailyTickets(), (std::vector<int>{1929, 1917}));
  // Of the reward pieces three survive. The others fail on a word for a number, too few or too
  // many parts, an index of 7, a threshold of 0 or month 13. A date after today is no reason to
  // skip one.
  const std::vector<UserData::UntakeDailyReward> expected = {
      {floor<days>(At(2024, 3, 12)), 1, 10}, {floor<days>(At(2024, 2, 29)), 3, 29}, {floor<days>(At(2024, 12, 31)), 0, 5}};
  EXPECT_EQ(std::vector<UserData::UntakeDailyReward>(record->UntakenDailyRewards().begin(),
                                                     record->UntakenDailyRewards().end()),
            expected);
  // The members listed after the damaged texts were still read.
  EXPECT_EQ(record->Level(), 20);
  EXPECT_EQ(record->DailyOpenDay(), 1880);
  for (const char* piece : {"M\"", "123456", "zzzzz", "N.", "240313 word 2", "240315 5 7", "240316 0 1", "241301 5 0"})
    EXPECT_TRUE(log_.Contains(piece)) << piece;
  EXPECT_FALSE(log_.Contains("240314 5")) << "a piece of two parts is skipped without a line";
}

TEST_F(DailyRecords, ASecondLoadAdds) {
  SetToday(At(2024, 3, 20, 9));
  auto record = NewDailyRecord();
  record->OnDailyChallengeFinished(1886);
  record->PayDailyChallengeTicket(1890);
  // The record holds days 1886 and 1890 that this text does not have in the same places: passed
  // days are united, the ticket for 1890 (MK) keeps its place in front, and 1919 (Mn) is added
  // behind it.
  ASSERT_TRUE(LoadDaily(*record, {{"dailyRecords", "MH "}, {"dailyTicketRecords", "Mn MK "},
                                  {"untakeRewardsRecord", "240305 5 0|"}}));
  EXPECT_EQ(record->DailyPassedDays(), (std::set<int>{1886, 1887}));
  EXPECT_EQ(record->DailyTickets(), (std::vector<int>{1890, 1919}));
  EXPECT_EQ(record->UntakenDailyRewards().size(), 1u);
  EXPECT_EQ(record->Members().dailyRecords, "MH ") << "the other copy's text until the next rebuild";
}

TEST_F(DailyRecords, TicketsAnswerNewestFirst) {
  SetToday(At(2024, 3, 25, 9));
  auto record = NewDailyRecord();
  int day = -1;
  EXPECT_FALSE(record->TryGetProcessingDailyGame(day));
  // Without a ticket the output is set to 0, so a caller must go by the return value: 0 is also a
  // valid day id.
  EXPECT_EQ(day, 0);
  record->PayDailyChallengeTicket(1905);
  record->PayDailyChallengeTicket(1900);
  ASSERT_TRUE(record->TryGetProcessingDailyGame(day));
  EXPECT_EQ(day, 1900) << "the newest, not the largest";
  // This ticket is for 14 February, the two before it are for March. The call without a date looks
  // at all months, the one with a date only at that date's month.
  record->PayDailyChallengeTicket(1870);
  record->PayDailyChallengeTicket(1905);  // twice: one ticket, its place kept
  EXPECT_EQ(record->DailyTickets(), (std::vector<int>{1905, 1900, 1870}));
  ASSERT_TRUE(record->TryGetProcessingDailyGame(day));
  EXPECT_EQ(day, 1870);
  ASSERT_TRUE(record->TryGetProcessingDailyGame(UserData::DayIdToDate(1905), day));
  // March holds 1905 and 1900. The answer is the one bought later, although the date passed in was
  // that of the other.
  EXPECT_EQ(day, 1900);
  ASSERT_TRUE(record->TryGetProcessingDailyGame(UserData::DayIdToDate(1870), day));
  EXPECT_EQ(day, 1870);
  EXPECT_FALSE(record->TryGetProcessingDailyGame(At(2024, 1, 5), day));
  EXPECT_EQ(day, 0);

  record->OnDailyChallengeFinished(1900);
  EXPECT_FALSE(record->HasDailyChallengeTicket(1900)) << "finishing the day removes its ticket";
  EXPECT_EQ(record->Members().dailyTicketRecords, Base85::To(1905) + " " + Base85::To(1870) + " ");
  // A ticket bought after midnight for the day before is kept like any other.
  SetToday(At(2024, 3, 26, 0, 5));
  // The ticket is bought five minutes after midnight for the day that has just ended. It is stored
  // under the day given and not under today.
  record->PayDailyChallengeTicket(At(2024, 3, 25, 23, 59));
  EXPECT_TRUE(record->HasDailyChallengeTicket(UserData::DateToDayId(At(2024, 3, 25))));
}

TEST_F(DailyRecords, ValidMonthsRunFromTheOpenMonthToToday) {
  SetToday(At(2024, 5, 10, 9));
  auto record = NewDailyRecord();
  EXPECT_TRUE(record->IsVaildMonth(At(2019, 1, 1))) << "not open: from January 2019";
  EXPECT_FALSE(record->IsVaildMonth(At(2018, 12, 1)));
  // The challenge opens on the 17th, but months are compared as a whole, so 1 March is valid too.
  // In the same way 31 May is valid although today is the 10th.
  ASSERT_TRUE(LoadDaily(*record, {{"dailyOpenDay", UserData::DateToDayId(At(2024, 3, 17))}}));
  struct Case {
    local_seconds month;
    bool valid;
  };
  for (const Case& c : std::vector<Case>{{At(2024, 2, 1), false}, {At(2024, 3, 1), true}, {At(2024, 4, 1), true},
                                         {At(2024, 5, 1), true}, {At(2024, 5, 31, 23), true}, {At(2024, 6, 1), false}})
    EXPECT_EQ(record->IsVaildMonth(c.month), c.valid) << UserData::DateToYearMonthNum(c.month);
  // The clock now stands before the month it opened in. Today's own month must stay valid even
  // then, or the calendar would have no month to show.
  SetToday(At(2024, 2, 29, 9));
  EXPECT_TRUE(record->IsVaildMonth(At(2024, 2, 29)));
}

TEST_F(DailyRecords, AnOpenDayAheadOfTodayIsClamped) {
  SetToday(At(2024, 3, 20, 9));
  auto record = NewDailyRecord();
  // An open day in the future would leave no valid month, so it is cut to today, 20 March 2024
  // (1905). A negative one becomes 0, which means not open.
  ASSERT_TRUE(LoadDaily(*record, {{"dailyOpenDay", 2000000000}}));
  EXPECT_EQ(record->DailyOpenDay(), 1905);
  ASSERT_TRUE(LoadDaily(*record, {{"dailyOpenDay", -7}}));
  EXPECT_EQ(record->DailyOpenDay(), 0);
}

TEST_F(DailyRecords, OpensAtLevel16Once) {
  SetToday(At(2024, 3, 20, 9));
  auto record = NewDailyRecord();
  int dirty = 0;
  record->OnDataDirty.Subscribe([&dirty] { ++dirty; });
  record->UnlockLevel(15);
  EXPECT_EQ(record->DailyOpenDay(), 0);
  // Level 16 is the first that opens the daily challenge, and the day on the clock at that moment
  // is stored. Level 17, two days later, must not move it.
  record->UnlockLevel(16);
  EXPECT_EQ(record->DailyOpenDay(), 1905);
  SetToday(At(2024, 3, 22, 9));
  record->UnlockLevel(17);
  EXPECT_EQ(record->DailyOpenDay(), 1905) << "stays open from its first day";
  // At least one notice for each of the three unlocks; more than one per call is allowed.
  EXPECT_GE(dirty, 3);

  auto debugSet = NewDailyRecord();
  // Setting the level for debugging opens it as well, on the current day: 1905 + 2 = 1907.
  debugSet->GMSetLevel(40);
  EXPECT_EQ(debugSet->DailyOpenDay(), 1907);
}

TEST_F(DailyRecords, FirstPlayDayIsWrittenOnce) {
  SetToday(At(2024, 3, 20, 9));
  auto record = NewDailyRecord();
  record->SetDailyFirstPlayDay(1900);
  // The second call must have no effect, because the first day played is kept once it is set.
  record->SetDailyFirstPlayDay(1904);
  EXPECT_EQ(record->DailyFirstPlayDay(), 1900);
}

TEST_F(DailyRecords, DebugClearAndDump) {
  SetToday(At(2024, 3, 20, 9));
  auto record = NewDailyRecord();
  // Level 20 is past the opening level, so the open day becomes today (1905). The clears below
  // depend on this.
  record->UnlockLevel(20);
  record->SetDailyFirstPlayDay(1905);
  record->OnDailyChallengeFinished(1904);
  record->PayDailyChallengeTicket(1903);
  const std::string dump = record->DailyChallengeDump();
  EXPECT_EQ(dump, "passed\n1904,\nbuyTicket\n1903,\ndailyOpenDay:1905\ndailyFirstPlayDay:1905\ndailyRecords:" +
                      Base85::To(1904) + " \ndailyTicketRecords:" + Base85::To(1903) + " \nuntakeRewardsRecord:\n");

  // A clear with a day id touches only what belongs to that day: the ticket for 1903 goes, the
  // passed day 1904 stays.
  record->GMDailyChallangeClear(1903);
  EXPECT_FALSE(record->HasDailyChallengeTicket(1903));
  EXPECT_TRUE(record->IsDailyChallengePassed(1904));
  // 1905 is both the first play day and the open day. The first goes back to 0, while the second
  // is filled in again at once because the level still qualifies.
  record->GMDailyChallangeClear(1905);
  EXPECT_EQ(record->DailyFirstPlayDay(), 0);
  EXPECT_EQ(record->DailyOpenDay(), 1905) << "cleared, then opened again on today";
  // -1 stands for all days: the passed days and their saved text are emptied together.
  record->GMDailyChallangeClear(-1);
  EXPECT_TRUE(record->DailyPassedDays().empty());
  EXPECT_EQ(record->Members().dailyRecords, "");
  EXPECT_EQ(record->DailyOpenDay(), 1905) << "level 20 opens it again at once";
}

TEST_F(DailyRecords, RoundTripsThroughTheSaveFile) {
  SetToday(At(2024, 12, 31, 9));
  auto record = NewDailyRecord();
  // These are 27 to 31 December. The fifth pass falls on the 31st and queues the first reward, so
  // the file carries an entry dated on the last day of the year.
  for (int d = 1; d <= 5; ++d) record->OnDailyChallengeFinished(UserData::DateToDayId(At(2024, 12, d + 26)));
  record->PayDailyChallengeTicket(UserData::DateToDayId(At(2024, 12, 2)));
  ASSERT_TRUE(record->SaveToFile());
  // A second record made with the same settings starts empty, so all it holds afterwards has come
  // from the file.
  auto loaded = NewDailyRecord();
  ASSERT_TRUE(loaded->LoadFromFile());
  EXPECT_EQ(loaded->DailyPassedDays(), record->DailyPassedDays());
  EXPECT_EQ(loaded->DailyTickets(), record->DailyTickets());
  EXPECT_EQ(loaded->UntakenDailyRewards(), record->UntakenDailyRewards());
  EXPECT_EQ(loaded->Members().untakeRewardsRecord, "241231 5 0|");
}

}  // namespace
}  // namespace daily_test
