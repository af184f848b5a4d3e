// The daily calendar: the month and day it opens on, its grid, the play group and the price, Play in
// each case, the video ticket, paging, closing, and the tutorial triggers. Today is 2024-03-20 unless a
// case moves the device clock.
#include <gtest/gtest.h>

#include "daily/calendar_fixture.h"
#include "gamedata/video_mgr.h"

namespace daily_test {
namespace {

// Opening: which month, which day selected, what the play group offers.
TEST_F(CalendarTest, OpeningChoosesMonthAndDay) {
  struct Case {
    const char* name;
    // Runs after Reset() and before Open(), so a case can shape the record and the preferences
    // that the opening reads.
    std::function<void()> arrange;
    bool interrupt;
    int yearMonth;
    int selected;  // 0: none (every open day passed)
    bool cost, video;
  };
  const std::vector<Case> cases = {
      {"today open", [] {}, false, 202403, 20, false, false},
      {"today passed, a ticket day", [this] {
         Pass(2024, 3, 20);
         record->PayDailyChallengeTicket(At(2024, 3, 9));
       }, false, 202403, 9, false, false},
      {"today passed, first missed day", [this] {
         // Four passes in the month stay below the first threshold of 5, so no reward waits and
         // the opening goes straight to choosing a day. With 1, 2 and 3 passed, day 4 is the first
         // one left.
         for (unsigned d : {1u, 2u, 3u, 20u}) Pass(2024, 3, d);
       }, false, 202403, 4, true, true},
      {"every open day passed", [this] {
         for (unsigned d = 1; d <= 20; ++d) Pass(2024, 3, d);
         // Twenty passes reach the thresholds 5, 10 and 20 and queue three rewards. They are taken
         // here because a waiting reward would be shown on opening, and the missing selection
         // would then prove nothing about passed days.
         while (record->TakeDailyChallangeReward()) {
         }
       }, false, 202403, 0, false, false},
      {"left a level today", [this] {
         PrefsDefine::LastDailyChallengeId.SetValue(UserData::DateToDayId(At(2024, 3, 15)));
         // The stamp is one hour old, so the level was left today. The remembered day 15 then wins
         // over today, although it is a missed day that has its price.
         PrefsDefine::LastDailyChallengeStamp.SetValue(static_cast<int>(now - 3600));
       }, true, 202403, 15, true, true},
      {"left a level yesterday", [this] {
         PrefsDefine::LastDailyChallengeId.SetValue(UserData::DateToDayId(At(2024, 3, 15)));
         // The same remembered day with a stamp exactly one day old: it no longer counts, and
         // today is selected as if nothing had been left.
         PrefsDefine::LastDailyChallengeStamp.SetValue(static_cast<int>(now - 86400));
       }, true, 202403, 20, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.arrange();
    ASSERT_TRUE(Open(nullptr, c.interrupt));
    EXPECT_EQ(UserData::DateToYearMonthNum(Calendar()->CurrentDate()), c.yearMonth);
    EXPECT_EQ(View()->month->GetText(), "March");
    EXPECT_EQ(View()->year->GetText(), "2024");
    EXPECT_EQ(SelectedDay(), c.selected);
    EXPECT_EQ(PlayGroupShown(), c.selected != 0);
    // The play group and the "all passed" sign exclude each other: with no day selected there is
    // nothing to play.
    EXPECT_EQ(Shown(View()->goPassedAll), c.selected == 0);
    EXPECT_EQ(Shown(View()->dailyCost), c.cost);
    EXPECT_EQ(Shown(View()->tbVideo), c.video);
    EXPECT_TRUE(Calendar()->GetTouchEnabled());
    // Today's cell keeps its marker whichever day is selected, also when none is.
    EXPECT_EQ(Calendar()->Cell(20)->goToday->ActiveSelf(), true);
  }
}

// The grid: w leading empty cells (Sunday 0) and 7 - w after the last day; the states of the cells.
TEST_F(CalendarTest, GridOfTheMonth) {
  struct Case {
    local_seconds today;
    int leading, trailing, days;
  };
  // 1 September 2024 is a Sunday (w = 0), 1 June a Saturday (w = 6) and 1 February a Thursday (w =
  // 4). The empty cells add up to 7 for any w: 0 + 7, 6 + 1, 4 + 3.
  for (const Case& c : std::vector<Case>{{At(2024, 9, 10, 9), 0, 7, 30}, {At(2024, 6, 10, 9), 6, 1, 30},
                                         {At(2024, 2, 10, 9), 4, 3, 29}}) {
    SCOPED_TRACE(UserData::DateToYearMonthNum(c.today));
    Reset();
    SetToday(c.today);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Calendar()->CellCount(), c.days);
    EXPECT_EQ(Calendar()->PlaceholderCount(), c.leading + c.trailing);
    engine::GameObject& grid = View()->calendarParent->gameObject();
    int firstCell = -1;
    for (int i = 0; i < grid.ChildCount(); ++i)
      if (!grid.Child(i)->IsDestroying() && grid.Child(i)->GetComponent<CalendarItem>()) {
        firstCell = i;
        break;
      }
    int live = 0;
    // Children already marked for destruction can still hang under the grid, so only the others
    // are counted. September gives 0 + 7 + 30 = 37, February 4 + 3 + 29 = 36.
    for (int i = 0; i < grid.ChildCount(); ++i) live += !grid.Child(i)->IsDestroying();
    EXPECT_EQ(live, c.leading + c.trailing + c.days);
    (void)firstCell;
  }
  // Back to 20 March: day 2 is passed, day 3 is past but still playable, and day 21 lies ahead of
  // today.
  Reset();
  Pass(2024, 3, 2);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Calendar()->Cell(2)->State(), CalendarItem::Passed);
  EXPECT_TRUE(Calendar()->Cell(2)->goPassed->ActiveSelf());
  EXPECT_EQ(Calendar()->Cell(3)->State(), CalendarItem::Open);
  EXPECT_TRUE(Calendar()->Cell(3)->goUnpass->ActiveSelf());
  EXPECT_EQ(Calendar()->Cell(21)->State(), CalendarItem::Future);
  EXPECT_EQ(Calendar()->Cell(21)->goNormal->GetComponentInChildren<engine::Text>()->GetText(), "21");
}

TEST_F(CalendarTest, CellClicks) {
  Pass(2024, 3, 2);
  ASSERT_TRUE(Open());
  // Day 25 is still to come and day 2 is passed. Either click must answer with its own prompt and
  // leave the selection on today.
  ClickCell(25);
  ClickCell(2);
  EXPECT_EQ(Sent("prompt"), (std::vector<std::string>{"prompt TID_CODE_CHALLENGE_LEVEL_LOCKED",
                                                     "prompt TID_UI_DAY_FINISHED_DESC"}));
  EXPECT_EQ(SelectedDay(), 20) << "a locked or passed day cannot be selected";
  ClickCell(5);
  EXPECT_EQ(SelectedDay(), 5);
  EXPECT_TRUE(Shown(View()->dailyCost));
  EXPECT_TRUE(Shown(View()->tbVideo));
  EXPECT_EQ(Calendar()->LastItem(), Calendar()->Cell(5));
  // Going back to today must also take away the price and the video button that the missed day
  // brought up.
  ClickCell(20);
  EXPECT_FALSE(Shown(View()->dailyCost));
  EXPECT_FALSE(Shown(View()->tbVideo));
}

// Play on each kind of day: what it costs and where it leads.
TEST_F(CalendarTest, PlayByKindOfDay) {
  struct Case {
    const char* name;
    unsigned day;
    int64_t coins;
    bool ticket;
    std::vector<std::string> sent;
    int64_t coinsAfter;
    bool closes;
  };
  // A missed day costs 150 coins, so the last two rows stand on either side of the price: 150
  // pays, leaves 0 and plays, while 149 leads to the shop with the balance untouched and the
  // calendar still open.
  const std::vector<Case> cases = {
      {"today", 20, 10, false, {"play 2024.3.20"}, 10, true},
      {"ticket day", 6, 10, true, {"play 2024.3.6"}, 10, true},
      {"missed day, 150 coins", 6, 150, false, {"play 2024.3.6"}, 0, true},
      {"missed day, 149 coins", 6, 149, false, {"shop 3 ''"}, 149, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    record->SetItemCount(ItemType::COIN, c.coins, "test");
    // This call only stores the ticket and takes no coins; the balance of 10 in the ticket row
    // must still be 10 after Play.
    if (c.ticket) record->PayDailyChallengeTicket(At(2024, 3, c.day));
    ASSERT_TRUE(Open());
    ClickCell(static_cast<int>(c.day));
    View()->btnPlay->Click();
    // Long enough for the closing to finish, after which Calendar() is null in the cases that
    // play.
    Seconds(1);
    // Both counts are added up, so a play and a shop request from the same click would fail here.
    EXPECT_EQ(Sent("play").size() + Sent("shop").size(), c.sent.size());
    for (const std::string& s : c.sent) EXPECT_EQ(Sent(s.substr(0, 4)).front(), s);
    EXPECT_EQ(record->GetCoin(), c.coinsAfter);
    // The ticket is there either because the case gave it or because Play bought it. Starting the
    // level does not use it up; finishing the day does.
    EXPECT_EQ(record->HasDailyChallengeTicket(At(2024, 3, c.day)), c.ticket || (c.day != 20 && c.coins >= 150));
    EXPECT_EQ(Calendar() == nullptr, c.closes);
  }
}

TEST_F(CalendarTest, PlayOnAPassedDayExplainsAndAFutureDayDoesNothing) {
  ASSERT_TRUE(Open());
  // The calendar still has day 20 selected from its opening, so Play must ask the record at the
  // click and not rely on what the cell showed.
  Pass(2024, 3, 20);  // passed while the calendar stands open
  View()->btnPlay->Click();
  Seconds(0.5);
  ASSERT_NE(manager->GetTop(), nullptr);
  EXPECT_EQ(manager->GetTop()->DialogName(), "Common_Message_Text_Dialog");
  EXPECT_TRUE(Sent("play").empty());
}

// The day selected before midnight is a missed day after it: Play then charges for a ticket.
TEST_F(CalendarTest, PlayAfterMidnightChargesATicket) {
  record->SetItemCount(ItemType::COIN, 200, "test");
  ASSERT_TRUE(Open());
  // The clock moves after the opening, so the selection stays on the 20th while its meaning
  // changes from today to a missed day. The price shows in the balance: 200 - 150 = 50.
  SetToday(At(2024, 3, 21, 0, 5));
  View()->btnPlay->Click();
  Seconds(0.5);
  EXPECT_EQ(record->GetCoin(), 50);
  EXPECT_TRUE(record->HasDailyChallengeTicket(At(2024, 3, 20)));
  EXPECT_EQ(Sent("play"), std::vector<std::string>{"play 2024.3.20"});
}

// Play and the back key act once, also when pressed again while the calendar closes.
TEST_F(CalendarTest, LeavingActsOnce) {
  ASSERT_TRUE(Open());
  View()->btnPlay->Click();
  View()->btnPlay->Click();
  // A close request that comes after Play must not send the player to the map as well.
  Calendar()->OnClose();
  Seconds(1);
  EXPECT_EQ(Sent("play").size(), 1u);
  EXPECT_TRUE(Sent("map").empty());

  Reset();
  ASSERT_TRUE(Open());
  Calendar()->OnBackKey();
  Calendar()->OnBackKey();
  Seconds(1);
  EXPECT_EQ(Sent("map").size(), 1u);
}

TEST_F(CalendarTest, VideoTicket) {
  struct Case {
    const char* name;
    int answer;  // 0 rewarded, 1 failed, 2 closed without reward
    bool plays;
  };
  for (const Case& c : std::vector<Case>{{"rewarded", 0, true}, {"failed", 1, false}, {"unrewarded", 2, false}}) {
    SCOPED_TRACE(c.name);
    Reset();
    // Far below the price of 150, so a ticket in the record can only have come from the video. The
    // balance must stay at 10 in all three outcomes.
    record->SetItemCount(ItemType::COIN, 10, "test");
    ASSERT_TRUE(Open());
    ClickCell(6);
    ASSERT_TRUE(Shown(View()->tbVideo));
    EXPECT_EQ(View()->btnPlay->GetComponent<engine::Image>()->GetSprite().get(),
              engine::Sprites::Get().Load("Sprites/Common/btn_blue").get());
    View()->tbVideo->button->Click();
    ASSERT_EQ(adverts->pending.size(), 1u);
    // Touch is locked while the advert is pending, which keeps a second click from asking for
    // another one.
    EXPECT_FALSE(Calendar()->GetTouchEnabled());
    if (c.answer == 0) {
      adverts->AnswerPending(true);
      // The rewarded path consists of two steps here: the advert's own answer and then the refresh
      // event carrying the calendar's video id.
      VEventManager::Instance()->Send(GameEvents::VideoRefresh::Create(DailyChallengeDialog::kVideoId, 2, true));
    } else if (c.answer == 1) {
      // A failed advert never answers its request. The pending entry is dropped, and the calendar
      // learns of the failure only through the event for its slot.
      adverts->pending.clear();
      VEventManager::Instance()->Send(GameEvents::OnShowRvFailed::Create(*VideoMgr::SlotOf("free_challenge")));
    } else {
      adverts->AnswerPending(false);
    }
    Seconds(1);
    EXPECT_EQ(Sent("play").size(), c.plays ? 1u : 0u);
    EXPECT_EQ(record->HasDailyChallengeTicket(At(2024, 3, 6)), c.plays);
    EXPECT_EQ(record->GetCoin(), 10);
    EXPECT_EQ(tracking->Named("watch_video").size(), c.plays ? 1u : 0u);
    // Without a reward the calendar stays open and must take touches again. The check is guarded
    // because after a rewarded video the calendar has closed and Calendar() may be null.
    if (!c.plays) EXPECT_TRUE(Calendar()->GetTouchEnabled());
  }
}

TEST_F(CalendarTest, PagingBetweenTheOpenMonthAndToday) {
  // The daily challenge opened on the last day of January. Paging goes by month, so the whole of
  // January is still reachable.
  ASSERT_TRUE(LoadDaily(*record, {{"dailyOpenDay", UserData::DateToDayId(At(2024, 1, 31))}}));
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Shown(View()->btnPreMonth));
  EXPECT_FALSE(Shown(View()->btnNextMonth)) << "nothing beyond today's month";
  View()->btnPreMonth->Click();
  EXPECT_FALSE(Calendar()->GetTouchEnabled());
  // The clock stands at 0.46 s after the click: the new month is already built, but touch stays
  // locked until 0.47 s. The next step of 0.02 s goes past that moment.
  Seconds(0.46);
  EXPECT_EQ(View()->month->GetText(), "February") << "rebuilt half-way";
  EXPECT_FALSE(Calendar()->GetTouchEnabled());
  Seconds(0.02);
  EXPECT_TRUE(Calendar()->GetTouchEnabled()) << "touch back at 0.47 s";
  EXPECT_EQ(SelectedDay(), 1) << "the first unpassed day of a past month";
  EXPECT_EQ(Calendar()->CellCount(), 29);
  View()->btnPreMonth->Click();
  Seconds(0.5);
  EXPECT_EQ(View()->month->GetText(), "January");
  EXPECT_FALSE(Shown(View()->btnPreMonth)) << "not before the open month";
  // Two pages forward, each given 0.5 s because a click before 0.47 s would fall into the locked
  // time.
  View()->btnNextMonth->Click();
  Seconds(0.5);
  View()->btnNextMonth->Click();
  Seconds(0.5);
  EXPECT_EQ(View()->month->GetText(), "March");
  EXPECT_EQ(SelectedDay(), 20) << "today's month: today is selected again";
  EXPECT_EQ(Calendar()->CurrentDate(), At(2024, 3, 20));
}

TEST_F(CalendarTest, ClosingReturnsToTheMapOrThePreLevelDialog) {
  ASSERT_TRUE(Open());
  View()->btnBack->Click();
  Seconds(1);
  EXPECT_EQ(Sent("map").size(), 1u);
  EXPECT_EQ(manager->DialogCount(), 0);

  Reset();
  VGameDialogBase* below = manager->PushDialog("Main_Reward_Dialog");
  ASSERT_NE(below, nullptr);
  // The dialog below is a reward dialog that only bears the name of the pre-level dialog, and that
  // is enough to keep the calendar from going to the map.
  below->SetDialogName("Main_Pre_Game_Dialog");
  ASSERT_TRUE(Open());
  View()->btnBack->Click();
  Seconds(1);
  EXPECT_TRUE(Sent("map").empty());
  EXPECT_EQ(manager->GetTop(), below);
}

TEST_F(CalendarTest, TutorialTriggers) {
  tutorial->step26Done = false;
  // A stamp from yesterday makes the opening select today, so the trigger for a missed day must
  // still be at zero after it.
  PrefsDefine::LastDailyChallengeStamp.SetValue(static_cast<int>(now - 86400));
  ASSERT_TRUE(Open(nullptr, true));
  EXPECT_EQ(tutorial->Count(IntroTrigger::DailyChallengeFirstQuitGame), 1) << "121 after leaving a level";
  EXPECT_EQ(tutorial->Count(IntroTrigger::DailySelectUnFinishedLevel), 0);
  ClickCell(4);
  EXPECT_EQ(tutorial->Count(IntroTrigger::DailySelectUnFinishedLevel), 0) << "the next frame";
  Frames(1);
  EXPECT_EQ(tutorial->Count(IntroTrigger::DailySelectUnFinishedLevel), 1);
  // Once the step is done, selecting another missed day must not raise the trigger again. Two
  // frames are given, one more than it needed before.
  tutorial->step26Done = true;
  ClickCell(5);
  Frames(2);
  EXPECT_EQ(tutorial->Count(IntroTrigger::DailySelectUnFinishedLevel), 1);
}

TEST_F(CalendarTest, MonthNameFollowsTheDeviceLanguage) {
  // LC_ALL outranks the other locale variables, and it has to be set before Open(), which builds
  // the month name.
  setenv("LC_ALL", "C", 1);
  ASSERT_TRUE(Open());
  EXPECT_EQ(View()->month->GetText(), "March");
  // The environment belongs to the whole process, so the variable is removed again for the tests
  // that follow.
  unsetenv("LC_ALL");
}

}  // namespace
}  // namespace daily_test
