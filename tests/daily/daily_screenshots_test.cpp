// Offscreen 1080 x 1920 pictures of the daily screens, for a person to check by eye: this month with
// passed, missed and today's days; a month with a coin reward in flight; one with its badge opened; the
// clear dialog. Written to $QUILL_SCREENSHOT_DIR (the temporary folder without it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "daily/calendar_fixture.h"
#include "daily/clear/daily_challenge_clear.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_frame.h"
#include "foundation/toolbox/game_utils.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/play_services.h"
#include "puzzle/model/table_puzzle_config.h"

namespace daily_test {
namespace {

namespace fs = std::filesystem;

fs::path OutputDir() {
  const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
  fs::path out = dir ? fs::path(dir) : fs::temp_directory_path() / "quillmere_daily";
  fs::create_directories(out);
  return out;
}

class DailyScreenshots : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    target_ = std::make_unique<engine::OffscreenRenderer>(1080, 1920);
    ASSERT_TRUE(target_->IsValid());
    // The frame gets a bare pointer, so TearDown has to clear it before target_ is destroyed with
    // the fixture.
    engine::UiFrame::Get().SetTarget(target_.get());
    // Texts come from the English column. A missing row or an empty text shows the id itself, so
    // the gap can be seen in the picture.
    GameUtils::SetTranslator([](std::string_view tid) -> std::string {
      VTableString::EntryPtr row = VTableManager::Instance().GetStringByID(tid);
      return row && !row->En.empty() ? row->En : std::string(tid);
    });
  }
  void TearDown() override {
    engine::UiFrame::Get().SetTarget(nullptr);
    GameUtils::SetTranslator({});
    CalendarTest::TearDown();
  }
  // One more frame is run so that the picture holds the current state. A failed write leaves only
  // this helper, not the calling test. The size floor is there for a nearly blank picture, which
  // compresses to very little.
  void Shoot(const std::string& name) {
    Frames(1);
    const fs::path file = OutputDir() / (name + ".png");
    ASSERT_TRUE(target_->WritePng(file)) << file;
    EXPECT_GT(fs::file_size(file), 20000u) << name << " looks empty";
  }
  std::unique_ptr<engine::OffscreenRenderer> target_;
};

TEST_F(DailyScreenshots, ThisMonth) {
  ASSERT_TRUE(LoadDaily(*record, {{"dailyOpenDay", UserData::DateToDayId(At(2024, 2, 1))}}));
  for (unsigned d : {1u, 2u, 3u, 5u, 8u, 9u, 12u}) Pass(2024, 3, d);
  // Claims are taken one by one until none is left, so no reward is due when the calendar opens.
  while (record->TakeDailyChallangeReward()) {
  }
  record->PayDailyChallengeTicket(At(2024, 3, 14));
  ASSERT_TRUE(Open());
  ClickCell(6);
  Seconds(0.5);
  Shoot("daily_calendar_month");
}

TEST_F(DailyScreenshots, CoinRewardInFlight) {
  for (unsigned d = 1; d <= 10; ++d) Pass(2024, 3, d);
  record->TakeDailyChallangeReward();
  ASSERT_TRUE(Open(nullptr, false, false));
  Seconds(0.9);
  Shoot("daily_calendar_shell_flying");
  // This adds to the 0.9 seconds above: the second picture is taken 2.1 seconds after opening.
  Seconds(1.2);
  Shoot("daily_calendar_coin_reward");
}

TEST_F(DailyScreenshots, BadgeOpened) {
  SetToday(At(2024, 4, 30, 9));
  dailyRules.Set(4, {5, 10, 20, 30}, {50, 100, 200, 1});
  record = NewDailyRecord();
  // The assignment above lets go of the old record, so the context must point at the new one
  // before the calendar reads it.
  VUserDataLogic::Context().record = record.get();
  ASSERT_TRUE(LoadDaily(*record, {{"dailyOpenDay", UserData::DateToDayId(At(2024, 4, 1))}}));
  for (unsigned d = 1; d <= 30; ++d) Pass(2024, 4, d);
  // Thirty passed days reach all four steps, 5, 10, 20 and 30. Three claims use up the first three
  // and leave the last one for the calendar to open with.
  for (int i = 0; i < 3; ++i) record->TakeDailyChallangeReward();
  ASSERT_TRUE(Open());
  Seconds(2.6);
  Shoot("daily_calendar_badge_open");
}

TEST_F(DailyScreenshots, Clear) {
  TablePuzzleConfig tables(VTableManager::Instance());
  PlayServices services;
  services.tables = &tables;
  GamePlayData play(services);
  play.LevelId = UserData::DateToDayId(At(2024, 3, 20));
  DailyContent content(record.get());
  ASSERT_TRUE(content.ShowClear(&play));
  Seconds(2);
  Shoot("daily_clear");
}

}  // namespace
}  // namespace daily_test
