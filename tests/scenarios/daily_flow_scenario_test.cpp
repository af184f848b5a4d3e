// The daily button's choice of day over the daily records, in two time zones, and the daily level and
// calendar switches on the whole game.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "flow_fixture.h"
#include "foundation/clock/device_clock.h"
#include "foundation/clock/time_utils.h"
#include "gamedata/tables/prefs_define.h"
#include "levelmap/port_fakes.h"
#include "ui/common/change_dialog.h"
#include "puzzle_dialogs/dictionary_dialog.h"
#include "puzzle_dialogs/extra_words_dialog.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "ui/dialogs/common_dialogs.h"
#include "daily/daily_content.h"
#include "ui/dialogs/declared_dialogs.h"

namespace flow_testing {
namespace {

class FixedClock final : public KivSDK::IDeviceClock {
 public:
  int64_t GetSystemUpTime() const override { return 1000; }
  std::chrono::system_clock::time_point UtcNow() const override { return now; }
  std::chrono::system_clock::time_point now{};
};

class DailyFlow : public FlowScenario {
 protected:
  void SetUp() override {
    StartReturning(12);
    KivSDK::TimeUtils::SetDeviceClock(clock_);
    clock_->now = std::chrono::system_clock::time_point{std::chrono::seconds{kNow}};
    daily_ = Plugged<FakeDaily>();
    journal_.clear();
  }

  // 2024-03-10 20:00 UTC: 2024-03-11 09:00 in Auckland.
  static constexpr int64_t kNow = 1710100800;
  std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>();
  FakeDaily* daily_ = nullptr;  // owned by the ports
};

TEST_F(DailyFlow, EntryRulesInTwoTimeZones) {
  struct Zone {
    const char* name;
    int today;  // day id of the local date at kNow
  };
  struct Case {
    const char* rule;
    int lastOffset;        // last entered day, relative to today; no value: none entered
    int64_t stampAgo;      // seconds before now it was entered
    bool todayPassed;
    bool lastPassed;
    std::optional<int> ticketedOffset;
    std::string expect;    // "day N" relative to today, or "calendar"
  };
  const std::vector<Case> cases = {
      {"1: resume the day entered today", -3, 3600, false, false, std::nullopt, "day -3"},
      {"1 not: entered yesterday, today comes first", -3, 86400, false, false, -5, "day 0"},
      {"1 not: the day entered today is passed", -3, 3600, false, true, std::nullopt, "day 0"},
      {"2: today", 0, 0, false, false, std::nullopt, "day 0"},
      {"3: a ticketed day once today is passed", -3, 86400, true, false, -5, "day -5"},
      {"4: the calendar", 0, 0, true, false, std::nullopt, "calendar"},
  };
  for (const Zone& zone : {Zone{"UTC", 1895}, Zone{"Pacific/Auckland", 1896}}) {
    TimeZone tz(zone.name);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(zone.name) + ", rule " + c.rule);
      daily_->passed.clear();
      if (c.todayPassed) daily_->passed.insert(zone.today);
      const int last = c.lastOffset == 0 ? 0 : zone.today + c.lastOffset;
      if (c.lastPassed) daily_->passed.insert(last);
      daily_->processing = c.ticketedOffset ? std::optional<int>(zone.today + *c.ticketedOffset) : std::nullopt;
      PrefsDefine::LastDailyChallengeId.SetValue(last);
      PrefsDefine::LastDailyChallengeStamp.SetValue(static_cast<int>(kNow - c.stampAgo));
      journal_.clear();
      Flow()->OnDailyChallengeEntry("Main_Map_Dialog");
      std::string got;
      for (const std::string& what : Whats()) {
        if (what.rfind("SwtichToDailyChallenge ", 0) == 0)
          got = "day " + std::to_string(std::stoi(what.substr(23)) - zone.today);
        if (what == "ShowDailyChallengeDialog Main_Map_Dialog") got = "calendar";
      }
      EXPECT_EQ(got, c.expect);
      VUIManager::Instance()->ClearAllDialogs();
      MainChangeDialog::Hide(nullptr);
      Eng().StepSeconds(2);
    }
  }
}

// A daily level always comes behind the curtain, on the crossword screen, and is remembered as the
// day last entered; its clear goes to the daily clear dialog and nothing else.
TEST_F(DailyFlow, DailyLevelBehindTheCurtainAndItsClear) {
  const std::chrono::local_seconds date = UserData::DayIdToDate(1890);
  VEventManager::Instance()->Send(GameEvents::SwtichToDailyChallenge::Create(date));
  Eng().StepSeconds(2);
  EXPECT_GE(Between("SwtichToDailyChallenge 1890", "push Game_Background_Dialog"), 0.9);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Dialog"}));
  auto* screen = dynamic_cast<DailyGameDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->Data(), nullptr);
  EXPECT_TRUE(screen->Data()->IsDaily());
  EXPECT_EQ(screen->Data()->LevelId, 1890);
  EXPECT_EQ(PrefsDefine::LastDailyChallengeId.Value(), 1890);
  EXPECT_EQ(PrefsDefine::LastDailyChallengeStamp.Value(), static_cast<int>(kNow));

  const int level = Record().Level();
  Ports::All().Plug(std::make_unique<DailyContent>());  // the clear dialog is the daily content's
  GamePlayData* play = screen->Data();
  VUIManager::Instance()->PopDialog(screen, [play] {
    VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(play));
  });
  Eng().StepSeconds(1);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Daily_Challenge_Clear"}));
  EXPECT_EQ(Record().Level(), level) << "a daily clear unlocks no level";
}

// Without a calendar (the daily port's default) it is the prompt that the day is over, then its close:
// the return to the map with the player's level (no level was located yet), which ends on the map, not
// in a pre-level dialog.
TEST_F(DailyFlow, CalendarStandInFromTheClearDialogAndFromTheMap) {
  VEventManager::Instance()->Send(GameEvents::ShowDailyChallengeDialog::Create(nullptr, false, "Game_Clear_Dialog"));
  EXPECT_TRUE(MainChangeDialog::IsShowing()) << "behind the curtain from the clear dialog";
  Eng().StepSeconds(2);
  EXPECT_EQ(Whats("prompt"), std::vector<std::string>{"prompt TID_UI_DAY_FINISHED"});
  EXPECT_TRUE(Seen("SwitchToLevelMap -1 Daily_Challenge_Dialog"));
  Eng().StepSeconds(2);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Main_Map_Dialog"});
  EXPECT_EQ(Flow()->CurrentLevel(), 12);

  journal_.clear();
  Eng().StepSeconds(2);
  VEventManager::Instance()->Send(GameEvents::ShowDailyChallengeDialog::Create(nullptr, false, "Main_Map_Dialog"));
  EXPECT_FALSE(MainChangeDialog::IsShowing()) << "no curtain from the map";
  Eng().StepSeconds(1);
  EXPECT_EQ(Whats("prompt"), std::vector<std::string>{"prompt TID_UI_DAY_FINISHED"});
}

}  // namespace
}  // namespace flow_testing
