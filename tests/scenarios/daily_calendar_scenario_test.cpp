// The daily calendar on the whole game, by taps: a returning player at level 20 with today passed,
// yesterday missed and 150 coins taps the map's daily button, picks yesterday on the calendar, buys it
// with Play, has the daily level report its clear (as the screen does once the board is full), taps Continue, and finds the day passed on the calendar
// with the bar one higher, and in the save file.
#include <gtest/gtest.h>

#include "daily/calendar/daily_challenge_dialog.h"
#include "daily/clear/daily_challenge_clear.h"
#include "foundation/clock/device_clock.h"
#include "foundation/clock/time_utils.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "tap_player.h"
#include "ui/common/change_dialog.h"

namespace flow_testing {
namespace {

class FixedClock final : public KivSDK::IDeviceClock {
 public:
  int64_t GetSystemUpTime() const override { return 1000; }
  std::chrono::system_clock::time_point UtcNow() const override { return now; }
  std::chrono::system_clock::time_point now{};
};

class DailyCalendarRoad : public TapPlayer {
 protected:
  // 2024-03-10 12:00 UTC: today is day 1895, yesterday 1894 (2024-03-09).
  static constexpr int64_t kNow = 1710072000;
  static constexpr int kToday = 1895;
  static constexpr int kYesterday = 1894;
  std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>();
};

TEST_F(DailyCalendarRoad, BuyYesterdayPlayItAndSeeItPassed) {
  TimeZone utc("UTC0");
  StartReturning(20);
  PastTheTutorial();  // the daily button's and the calendar's guides are the tutorial's scenarios
  KivSDK::TimeUtils::SetDeviceClock(clock_);
  clock_->now = std::chrono::system_clock::time_point{std::chrono::seconds{kNow}};
  UserData& record = Record();
  record.GMDailyChallangeClear(-1);
  ASSERT_EQ(record.DailyOpenDay(), kToday) << "level 20 opens the daily challenge today";
  record.OnDailyChallengeFinished(kToday);
  record.SetItemCount(ItemType::COIN, 150, "test");
  VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(20, false, "Main_Dialog"));
  ASSERT_TRUE(Until([] { return dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop()) != nullptr; }, 20));

  auto* map = Top<MainLevelMapDialog>();
  Until([] { return false; }, 3);  // the map settles
  TapOn(map->View()->btnDailyChanllenge.Get(), "daily");
  ASSERT_TRUE(Until([this] { return Top<DailyChallengeDialog>() && Top<DailyChallengeDialog>()->GetTouchEnabled(); }, 5));
  DailyChallengeDialog* calendar = Top<DailyChallengeDialog>();
  EXPECT_FALSE(MainChangeDialog::IsShowing()) << "no curtain from the map";
  const int before = record.GetPassedCountInYearMonth(UserData::DayIdToDate(kToday));
  EXPECT_EQ(calendar->View()->progressLabel->GetText(), std::to_string(before));
  Screenshot(Eng(), "daily_road_calendar.png");

  TapOn(calendar->Cell(9)->button.Get(), "yesterday");
  EXPECT_TRUE(calendar->View()->dailyCost->ActiveInHierarchy());
  TapOn(calendar->View()->btnPlay.Get(), "play");
  ASSERT_TRUE(Until([] { return dynamic_cast<DailyGameDialog*>(VUIManager::Instance()->GetTop()) != nullptr; }, 10));
  EXPECT_EQ(record.GetCoin(), 0);
  EXPECT_TRUE(Seen("SwtichToDailyChallenge " + std::to_string(kYesterday)));

  // The level is won as the screen reports a clear: the play's clear, then the event after its close.
  auto* screen = dynamic_cast<DailyGameDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(screen, nullptr);
  GamePlayData* play = screen->Data();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->LevelId, kYesterday);
  play->OnLevelClear();
  VUIManager::Instance()->PopDialog(screen, [play] {
    VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(play));
  });
  ASSERT_TRUE(Until([this] { return Top<DailyChallengeClear>() != nullptr; }, 10));
  EXPECT_TRUE(record.IsDailyChallengePassed(kYesterday));
  DailyChallengeClear* clear = Top<DailyChallengeClear>();
  ASSERT_TRUE(Until([clear] { return clear->View()->btnContinue->gameObject().ActiveInHierarchy(); }, 5));
  TapOn(clear->View()->btnContinue.Get(), "continue");

  ASSERT_TRUE(Until([this] { return Top<DailyChallengeDialog>() && Top<DailyChallengeDialog>()->GetTouchEnabled(); }, 10));
  calendar = Top<DailyChallengeDialog>();
  EXPECT_EQ(calendar->Cell(9)->State(), CalendarItem::Passed);
  EXPECT_EQ(calendar->View()->progressLabel->GetText(), std::to_string(before + 1)) << "the bar one higher";
  Screenshot(Eng(), "daily_road_after.png");

  ASSERT_TRUE(record.SaveToFile());
  auto saved = std::make_unique<UserData>();
  ASSERT_TRUE(saved->LoadFromFile());
  EXPECT_TRUE(saved->IsDailyChallengePassed(kYesterday));
  EXPECT_TRUE(saved->IsDailyChallengePassed(kToday));
  EXPECT_FALSE(saved->HasDailyChallengeTicket(kYesterday));
}

}  // namespace
}  // namespace flow_testing
