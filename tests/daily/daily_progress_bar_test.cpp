// The calendar's progress bar: its marks and scale, the shell of a day just played flying in at its
// exact times, coin and badge rewards paid on opening, rewards of two months one after another, a month
// with its badge switched off, and a stale entry. Then the daily clear dialog.
#include <gtest/gtest.h>

#include "daily/calendar_fixture.h"
#include "daily/clear/daily_challenge_clear.h"
#include "engine/anim/animation.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/play_services.h"
#include "puzzle/model/table_puzzle_config.h"

namespace daily_test {
namespace {

class ProgressBarTest : public CalendarTest {
 protected:
  // Looks a mark up by its reward index and not by its place in the list. It returns null when the
  // month has no such mark, as for index 3 with the badge switched off; entries whose object is
  // gone are skipped.
  DailyChallengeItemView* Mark(int index) const {
    for (const auto& m : Calendar()->RewardItems())
      if (m.Get() && m.Get()->rewardStarIndex == index) return m.Get();
    return nullptr;
  }
  static bool Collected(DailyChallengeItemView* m) { return m->imgCollectedMark->gameObject().ActiveSelf(); }
  static bool Labels(DailyChallengeItemView* m) { return m->scaleLabelRoot->ActiveSelf(); }
  float Bar() const { return View()->progressBar->Value(); }
  std::string Label() const { return View()->progressLabel->GetText(); }
  // Needs the badge mark to exist. The asset path tells the locked picture from the open one; a
  // mark without a sprite gives an empty text.
  std::string BadgeSprite() const {
    auto sprite = Mark(3)->imgIcon->GetSprite();
    return sprite ? engine::Sprites::Get().PathOf(*sprite) : "";
  }
  // Both ends are included. Passing goes through the record, so a month's thresholds reached on
  // the way queue their rewards.
  void PassDays(int y, unsigned m, unsigned from, unsigned to) {
    for (unsigned d = from; d <= to; ++d) Pass(y, m, d);
  }
  // Taking a reward also pays its coins, so a balance to compare against has to be read after this
  // call.
  void DrainRewards() {
    while (record->TakeDailyChallangeReward()) {
    }
  }
  bool ShellShown() const { return View()->fxFlyObject->ActiveSelf(); }
};

TEST_F(ProgressBarTest, MarksAndScaleOfAMonth) {
  dailyRules.Set(3, {5, 10, 20, 31}, {50, 100, 200, 1});
  // Ten passes reach the thresholds 5 and 10. Their two rewards are drained so that the calendar
  // opens on a settled bar instead of playing them.
  PassDays(2024, 3, 1, 10);
  DrainRewards();
  ASSERT_TRUE(Open());
  ASSERT_EQ(Calendar()->RewardItems().size(), 4u);
  EXPECT_TRUE(Collected(Mark(0)) && !Labels(Mark(0)));
  EXPECT_TRUE(Collected(Mark(1)) && !Labels(Mark(1)));
  EXPECT_TRUE(!Collected(Mark(2)) && Labels(Mark(2)));
  EXPECT_TRUE(Labels(Mark(3)));
  // The bar is scaled by the last threshold, not by the number of marks: 10 passed of 31.
  EXPECT_FLOAT_EQ(Bar(), 10.f / 31.f);
  EXPECT_EQ(Label(), "10");
  EXPECT_EQ(Mark(2)->txtRewardCound->GetText(), "200");
  EXPECT_EQ(Mark(3)->txtNum->GetText(), "31");
  EXPECT_EQ(BadgeSprite(), "Textures/Daily/badge_03_lock");
  // Each mark beside the bar at the height of its threshold.
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(Mark(i)->transform().Position().y, Mark(i + 1)->transform().Position().y);

  // An open mark, a collected one and the badge: a click on any of the three gives a prompt.
  Mark(2)->btnClick->Click();
  Mark(0)->btnClick->Click();
  Mark(3)->btnClick->Click();
  EXPECT_EQ(Sent("prompt").size(), 3u);
}

TEST_F(ProgressBarTest, LeapFebruaryScalesTo29) {
  SetToday(At(2024, 2, 20, 9));
  // The record is made anew after the clock has moved. Unlocking level 20 opens the daily
  // challenge on the current day, which must lie in February for this month to be valid.
  record = NewDailyRecord();
  record->UnlockLevel(20);
  // The assignment above destroyed the former record, so the context has to be pointed at the new
  // one before anything reads it.
  VUserDataLogic::Context().record = record.get();
  PassDays(2024, 2, 1, 3);
  ASSERT_TRUE(Open());
  // The row says 28 for the last mark; in a leap February it counts as 29, and the bar is scaled
  // by the same number.
  EXPECT_EQ(Mark(3)->txtNum->GetText(), "29");
  EXPECT_FLOAT_EQ(Bar(), 3.f / 29.f);
}

TEST_F(ProgressBarTest, EveryDayPassedOpensTheBadge) {
  SetToday(At(2024, 4, 30, 9));
  dailyRules.Set(4, {5, 10, 20, 30}, {50, 100, 200, 1});
  record = NewDailyRecord();
  VUserDataLogic::Context().record = record.get();
  // No level is unlocked on this record, so the open day is loaded directly. Starting at 1 April
  // makes all thirty days count.
  ASSERT_TRUE(LoadDaily(*record, {{"dailyOpenDay", UserData::DateToDayId(At(2024, 4, 1))}}));
  PassDays(2024, 4, 1, 30);
  DrainRewards();
  ASSERT_TRUE(Open());
  EXPECT_FLOAT_EQ(View()->pbGroup->Alpha(), 0);
  EXPECT_EQ(BadgeSprite(), "Textures/Daily/badge_04_open");
  EXPECT_TRUE(Mark(3)->gameObject().GetComponent<engine::Animation>()->IsPlaying("rewardMark_icon_stand"));
  EXPECT_TRUE(Shown(View()->goPassedAll));
}

// After a cleared day that reached no threshold: the shell flies from the day's cell, the bar grows by one.
TEST_F(ProgressBarTest, TheDayJustPlayedFliesIn) {
  // Four passed days with the 20th stay below the threshold of 5, so this opening shows only the
  // flight and no reward.
  PassDays(2024, 3, 1, 3);
  Pass(2024, 3, 20);
  PlayServices services;
  GamePlayData play(services);
  // For a daily level the level id is the day id, and that tells the calendar which cell the shell
  // starts from.
  play.LevelId = UserData::DateToDayId(At(2024, 3, 20));
  ASSERT_TRUE(Open(&play, false, false));
  const float open = View()->OpenAnimLength();
  ASSERT_GT(open, 0);
  // The record already counts four days, but the calendar opens one short, at 3 of 28, and adds
  // the last day when the shell arrives.
  EXPECT_FLOAT_EQ(Bar(), 3.f / 28.f);
  EXPECT_EQ(Label(), "3");
  EXPECT_FALSE(Calendar()->GetTouchEnabled());
  const double frame = 1.0 / 64;
  // Stops one frame before the expected moment; the two frames that follow end one frame after it.
  // This pins the start without depending on which frame it falls in.
  Seconds(open + 0.01 - frame);
  EXPECT_FALSE(ShellShown()) << "not before the opening clip + 0.01 s";
  Seconds(2 * frame);
  ASSERT_TRUE(ShellShown());
  EXPECT_NEAR(View()->fxFlyObject->transform().Position().x,
              Calendar()->Cell(20)->goPassed->transform().Position().x, 1e-3);
  EXPECT_TRUE(View()->fxFlyObject->GetComponent<engine::Animation>()->IsPlaying("shell_fly_in"));
  const float flyIn = View()->fxFlyObject->GetComponent<engine::Animation>()->GetClip("shell_fly_in")->length;
  // The flight takes 0.5 s; the shell turns to go 0.51 s after it left (times to within a frame).
  Seconds(flyIn + 0.01 + 0.51 - 2 * frame);
  // The clock was one frame past the start, and two frames were taken off the wait, so this is one
  // frame before flyIn + 0.52 s. The next three frames lead to two frames after it.
  EXPECT_FALSE(View()->fxFlyObject->GetComponent<engine::Animation>()->IsPlaying("shell_fly_out"));
  Seconds(3 * frame);
  EXPECT_TRUE(View()->fxFlyObject->GetComponent<engine::Animation>()->IsPlaying("shell_fly_out"));
  EXPECT_NEAR(View()->fxFlyObject->transform().Position().y, View()->progressLabel->transform().Position().y, 1e-2);
  // The shell has reached the label, but the bar is still growing; it gets to 4 of 28 within the
  // next 0.4 s.
  EXPECT_LT(Bar(), 4.f / 28.f);
  Seconds(0.4 + 2 * frame);
  EXPECT_FLOAT_EQ(Bar(), 4.f / 28.f);
  EXPECT_EQ(Label(), "4");
  EXPECT_TRUE(Calendar()->GetTouchEnabled());
  EXPECT_TRUE(Sent("fly").empty());
}

// A coin reward: paid when the calendar opens (the counter held), flown from its mark, the counter let go
// at the flight's end; the first-finish step (123) holds the rest until it is over.
TEST_F(ProgressBarTest, CoinRewardPaidAtOpeningFlownAfterTheBar) {
  // With this step not done and the tutorial running, the first-finish trigger holds the calendar
  // until Finish() is called. Other tests here leave both alone and see the day selected at once.
  tutorial->step26Done = false;
  tutorial->running = true;
  PassDays(2024, 3, 1, 5);
  const int64_t coins = record->GetCoin();
  ASSERT_TRUE(Open(nullptr, false, false));
  EXPECT_EQ(record->GetCoin(), coins + 50) << "taken at opening";
  EXPECT_EQ(Sent("pause").size(), 1u);
  EXPECT_EQ(UserData::DateToYearMonthNum(Calendar()->CurrentDate()), 202403);
  // The coins are already in the record, but the bar still shows one day less: 5 - 1 = 4. Money
  // and display go separate ways from here.
  EXPECT_EQ(Label(), "4");
  Seconds(3);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].count, 50);
  // The 50 coins were paid at opening, so the flight must not add them a second time.
  EXPECT_FALSE(flights[0].modifyItemCount);
  EXPECT_FLOAT_EQ(flights[0].duration, 0.86f);
  EXPECT_TRUE(Collected(Mark(0)));
  EXPECT_EQ(Label(), "5");
  EXPECT_TRUE(Sent("resume").empty()) << "the counter holds until the coins land";
  // Flights are only recorded in the test, so it runs the landing callback itself. That is what
  // lets the coin counter go.
  flights[0].action();
  EXPECT_EQ(Sent("resume").size(), 1u);
  EXPECT_EQ(tutorial->Count(IntroTrigger::DailyChallengeFirstFinish), 1);
  EXPECT_EQ(SelectedDay(), 0) << "waits for the step";
  tutorial->Finish();
  EXPECT_EQ(SelectedDay(), 20);
  EXPECT_TRUE(Calendar()->GetTouchEnabled());
}

TEST_F(ProgressBarTest, RewardsOfTwoMonthsOneAfterAnother) {
  ASSERT_TRUE(LoadDaily(*record, {{"dailyOpenDay", UserData::DateToDayId(At(2024, 2, 1))}}));
  // Five passes in either month reach the first threshold once each, which makes two waiting
  // rewards with February's at the front.
  PassDays(2024, 2, 1, 5);
  PassDays(2024, 3, 1, 5);
  ASSERT_EQ(record->UntakenDailyRewards().size(), 2u);
  ASSERT_TRUE(Open());
  EXPECT_EQ(View()->month->GetText(), "February");
  Seconds(3);
  ASSERT_EQ(flights.size(), 1u);
  flights[0].action();
  // Together with the next 0.2 s this brackets the pause of 2 s between two rewards: still
  // February at 1.9 s, March at 2.1 s.
  Seconds(1.9);
  EXPECT_EQ(View()->month->GetText(), "February");
  Seconds(0.2);
  EXPECT_EQ(View()->month->GetText(), "March") << "2 s after the first ended";
  Seconds(3);
  ASSERT_EQ(flights.size(), 2u);
  flights[1].action();
  EXPECT_TRUE(record->UntakenDailyRewards().empty());
  EXPECT_EQ(SelectedDay(), 20);
}

TEST_F(ProgressBarTest, BadgeRewardOpensTheBadge) {
  dailyRules.Set(3, {1, 2, 3, 4}, {10, 10, 10, 1});
  PassDays(2024, 3, 1, 4);
  // Four passes queue four rewards. The three coin rewards are taken beforehand, so the badge
  // entry is the only one left for the opening.
  for (int i = 0; i < 3; ++i) record->TakeDailyChallangeReward();
  const int64_t coins = record->GetCoin();
  ASSERT_TRUE(Open());
  Seconds(3);
  EXPECT_EQ(record->GetCoin(), coins);
  EXPECT_EQ(BadgeSprite(), "Textures/Daily/badge_03_open");
  EXPECT_FLOAT_EQ(View()->pbGroup->Alpha(), 0);
  EXPECT_TRUE(View()->fxFinalReward->ActiveSelf());
  EXPECT_TRUE(Calendar()->GetTouchEnabled());
  EXPECT_TRUE(flights.empty());
}

// A month whose badge is switched off has no badge mark; its fourth reward entry only ends the display.
TEST_F(ProgressBarTest, MonthWithoutBadge) {
  dailyRules.Set(3, {1, 2, 3, 4}, {10, 10, 10, 0});
  PassDays(2024, 3, 1, 3);
  DrainRewards();
  // A badge reward of 0 is not queued by passing days, so the entry is loaded as text: 4 March,
  // threshold 4, index 3. It comes after the drain, which would otherwise take it.
  ASSERT_TRUE(LoadDaily(*record, {{"untakeRewardsRecord", "240304 4 3|"}}));
  Pass(2024, 3, 4);
  ASSERT_TRUE(Open());
  Seconds(3);
  EXPECT_EQ(Calendar()->RewardItems().size(), 3u);
  EXPECT_EQ(Mark(3), nullptr);
  EXPECT_TRUE(Calendar()->GetTouchEnabled());
  EXPECT_EQ(SelectedDay(), 20);
}

TEST_F(ProgressBarTest, StaleOrRowlessMonths) {
  // The entry was saved with 7 days for index 0, while the table now says 5. Such a mismatch drops
  // the entry without paying it.
  ASSERT_TRUE(LoadDaily(*record, {{"untakeRewardsRecord", "240307 7 0|"}}));  // the first threshold is 5
  ASSERT_TRUE(Open());
  EXPECT_TRUE(record->UntakenDailyRewards().empty());
  EXPECT_EQ(SelectedDay(), 20) << "a stale entry yields none: the calendar opens as usual";
  EXPECT_TRUE(Sent("fly").empty());

  Reset();
  // Without a row for March there are no thresholds to draw, but the calendar itself must still
  // open and select today.
  dailyRules.rows.erase(3);
  ASSERT_TRUE(Open());
  EXPECT_FALSE(View()->pbGroup->gameObject().ActiveSelf()) << "no row: the bar is hidden";
  EXPECT_TRUE(log_.Contains("no daily_challenge row"));
  EXPECT_EQ(SelectedDay(), 20);
}

// --- the clear dialog ---------------------------------------------------------------------------

class ClearTest : public CalendarTest {
 protected:
  // Returns null when the dialog is refused or when something else is on top, so callers assert
  // the result before using it.
  DailyChallengeClear* Show(GamePlayData& play) {
    DailyContent content(record.get());
    if (!content.ShowClear(&play)) return nullptr;
    return dynamic_cast<DailyChallengeClear*>(manager->GetTop());
  }
  std::vector<std::string> Reopened() const { return reopened; }
  // Has to be called before the dialog closes. It writes an event as one line: the place it came
  // from, then "interrupt" and "play" if it carries them. The listener captures this fixture and
  // lives as long as its list.
  void ListenReopen() {
    listeners.push_back(VEventManager::Instance()->Listen<GameEvents::ShowDailyChallengeDialog>(
        [this](GameEvents::ShowDailyChallengeDialog& e) {
          reopened.push_back(e.fromPlace + (e.Interrupt ? " interrupt" : "") + (e.data ? " play" : ""));
        }));
  }
  std::vector<std::string> reopened;
  TablePuzzleConfig tables{VTableManager::Instance()};
};

TEST_F(ClearTest, ShowsTheDayPaysExtraWordsAndContinuesOnce) {
  ListenReopen();
  PlayServices services;
  services.tables = &tables;
  GamePlayData play(services);
  play.LevelId = UserData::DateToDayId(At(2024, 3, 20));
  play.FoundExtraWords = {"ant", "tan"};
  const int64_t coins = record->GetCoin();
  DailyChallengeClear* clear = Show(play);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(record->GetCoin(), coins + play.ExtraWordsReward());
  // Without this check a reward of zero would satisfy the comparison of balances above.
  EXPECT_GT(play.ExtraWordsReward(), 0);
  EXPECT_EQ(Sent("pause").size(), 1u);
  EXPECT_FALSE(clear->View()->btnContinue->gameObject().ActiveSelf()) << "until the opening clip ends";
  EXPECT_FALSE(clear->View()->btnExtra->gameObject().ActiveSelf());
  EXPECT_FALSE(clear->View()->txtYear->GetText().empty());
  // The back key works although the continue button is still hidden. The second press must not
  // reopen the calendar again.
  clear->OnBackKey();  // before the clip ends
  clear->OnBackKey();
  Seconds(1);
  EXPECT_EQ(Reopened(), std::vector<std::string>{"Daily_Challenge_Clear play"});
}

TEST_F(ClearTest, WithoutExtraWordsNoCoinsAndNoPause) {
  ListenReopen();
  PlayServices services;
  services.tables = &tables;
  GamePlayData play(services);
  play.LevelId = UserData::DateToDayId(At(2024, 3, 20));
  const int64_t coins = record->GetCoin();
  DailyChallengeClear* clear = Show(play);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(record->GetCoin(), coins);
  EXPECT_TRUE(Sent("pause").empty());
  // Gives the opening clip time to end, since the continue button is hidden until then.
  Seconds(2);
  ASSERT_TRUE(clear->View()->btnContinue->gameObject().ActiveSelf());
  clear->View()->btnContinue->Click();
  clear->View()->btnContinue->Click();
  Seconds(1);
  EXPECT_EQ(Reopened().size(), 1u);
}

}  // namespace
}  // namespace daily_test
