// Pictures of the spelling screen's moments, drawn offscreen at 1080 x 1920 into
// $TMPDIR/quillmere_spelling/ for a person to look at; the test checks that every one was written.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"
#include "gamedata/tables/prefs_define.h"
#include "ui/common/message_dialog.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

class SpellingScreenshots : public SpellingScreenTest {
 protected:
  // Steps one frame first so that the latest changes are in the picture. A failed assertion here
  // returns from this helper only, so the test carries on to the next moment.
  void Shot(const std::string& name) {
    Frames(1);
    engine::OffscreenRenderer target(1080, 1920);
    ASSERT_TRUE(target.IsValid());
    engine::UiPainter::PaintFrame(Eng().GetScene(), target);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quillmere_spelling";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target.WritePng(dir / (name + ".png"))) << name;
  }
};

// The numbers in the picture names are labels, not the order of capture: 10 is taken second, and
// 05 and 06 come before 03.
TEST_F(SpellingScreenshots, TheMomentsOfALevel) {
  PrefsDefine::ExtraWordStatus.SetValue(1);
  ASSERT_TRUE(Open(2));  // "cats", its c given
  Shot("01_opened_prompt_and_tips_letter");
  Spell("c");
  TapOn(*View()->settingBtn);
  Eng().StepSeconds(0.5);
  Shot("10_settings_over_a_filled_slot");
  TapOn(*View()->btnSettingGroupClose);
  Eng().StepSeconds(0.5);
  // Takes the c back to the grid, so the word can be spelled again from its first slot.
  TapOn(*Slot(0));
  Eng().StepSeconds(0.5);
  Spell("ca");
  Shot("02_mid_word");
  // Completes the target. The next two pictures catch the clear about 0.4 s and 1.1 s later, and
  // the longer wait after them lets the screen go before another level opens.
  Spell("ts");
  Eng().StepSeconds(0.4);
  Shot("05_target_with_praise");
  Eng().StepSeconds(0.7);
  Shot("06_coin_fly");
  Eng().StepSeconds(3);

  ASSERT_TRUE(Open(1));
  Spell("eat");
  Eng().StepSeconds(0.4);
  Shot("03_new_extra");
  Eng().StepSeconds(1.5);
  // The extra before it used up one e, but the grid holds a second, so these letters can still be
  // tapped.
  Spell("aet");
  Eng().StepSeconds(0.4);
  Shot("04_wrong_word");
  Eng().StepSeconds(1.5);
  manager_->OnBackKey();
  Eng().StepSeconds(0.5);
  Shot("07_quit_question");
  VCommonMessageDialog* box = dynamic_cast<VCommonMessageDialog*>(manager_->GetTop());
  ASSERT_NE(box, nullptr);
  // Answers the question directly rather than by a tap; leaving this way clears the screen for
  // level 3.
  box->OnButton(VCommonMessageDialog::ButtonName::BTN1);
  Eng().StepSeconds(1.5);

  ASSERT_TRUE(Open(3));
  Shot("08_sixteen_letters");
  screen->BackHome();
  Eng().StepSeconds(1.5);

  // Set before level 4 opens, so the screen is built with it.
  PrefsDefine::HandType.SetValue(1);
  ASSERT_TRUE(Open(4));
  Spell("gar");
  Shot("09_left_hand");
}

}  // namespace
}  // namespace spelling_test
