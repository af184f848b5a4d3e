// Pictures of the boosters and help at work, drawn offscreen at 1080 x 1920 into
// $TMPDIR/quillmere_spelling_boosters/ for a person to look at; the test checks every one was written.
#include <gtest/gtest.h>

#include <filesystem>

#include "booster_fakes.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"
#include "spelling/screen/game2_blasting.h"
#include "spelling/screen/game2_shuffle.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

// Drives one screen through hint, blasting, shuffle and tip, then a second one for the butterflies
// and the reminder. The waits are chosen to land in the middle of each animation, so changed
// timings can leave a picture of the wrong moment without failing the test.
class SpellingBoosterShots : public SpellingScreenTest {
 protected:
  SpellingBoosterShots() {
    rows.Install();
    InstallGameConfig();
    world.tables.decorBooster = MakeBooster("decor_butterfly", ItemType::DECOR, VTableUtil::BOOSTER_GET_TYPE_FREE, 0);
    // No DECOR item yet, so the first screen opens without butterflies and its grid stays full for
    // the early pictures.
    world.player.items = {{ItemType::RANDOM_HINT, 5}, {ItemType::BLASTING, 5}};
  }
  void Shot(const std::string& name) {
    // Runs a frame first, so changes made just before the call reach the picture.
    Frames(1);
    engine::OffscreenRenderer target(1080, 1920);
    ASSERT_TRUE(target.IsValid());
    engine::UiPainter::PaintFrame(Eng().GetScene(), target);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quillmere_spelling_boosters";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target.WritePng(dir / (name + ".png"))) << name;
  }
  void Close() {
    manager_->PopDialog(screen.Get(), nullptr);
    Seconds(2);
  }

  FakeBoosterRows rows;
  StepTutorial* tutorial = Plug<StepTutorial>();
};

TEST_F(SpellingBoosterShots, BoostersAndHelp) {
  ASSERT_TRUE(Open(3));
  screen->ToolHint->OnHint();
  Seconds(0.25);
  Shot("01_hint_in_flight");
  Seconds(0.5);
  Shot("02_hint_revealed");
  screen->ToolBlasting->TriggerBlasting();
  Seconds(0.62);
  Shot("03_blasting_burst");
  Seconds(1.5);
  Shot("04_thinner_grid");
  screen->ToolShuffle->OnShuffle();
  Seconds(View()->timeToCenter * 0.6);
  Shot("05_shuffle_mid_spin");
  Seconds(2);
  // One known extra word makes the tip predictable; the interruption then restarts the idle time
  // it waits for.
  data->OriginExtras = {"storm"};
  screen->ToolGameTips->Interrupt();
  Seconds(5.2);
  Shot("06_tipped_word_swinging");
  Seconds(3);
  Close();

  world.player.items[ItemType::DECOR] = 5;
  // Step 25 no longer counts as open, which lets the butterflies fly during set-up.
  tutorial->open.erase("step25");
  world.player.level = 3;
  std::unique_ptr<GamePlayData> made = GamePlayData::NormalGame(world.services, 3);
  data.reset(dynamic_cast<Game2PlayData*>(made.release()));
  ASSERT_TRUE(data);
  // Stepped by hand from here, because the butterflies have to be caught before play starts.
  screen = manager_->PushDialog<PuzzleGame2Dialog>();
  screen->Init(data);
  bool shot = false;
  // The cap turns a set-up that never finishes into a failed check instead of an endless loop.
  for (int i = 0; i < 200 && !screen->Started; ++i) {
    Frames(1);
    if (!shot && Count("decor_booster_fly") > 0) {
      Seconds(0.2);
      Shot("07_butterflies_before_play");
      shot = true;
    }
  }
  EXPECT_TRUE(shot);
  Seconds(1);
  // Called directly, without waiting out the idle time.
  screen->ToolGameTips->TryToRemindBlasting();
  Seconds(0.2);
  Shot("08_blasting_reminder");
}

}  // namespace
}  // namespace spelling_test
