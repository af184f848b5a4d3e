// The left-hand switch of a crossword level's settings group, on the whole game: the player opens the
// group, flips the switch, waits out the curtain and closes the group; the mascot, the level background
// and every mirrored element of the screen take the new side, and flipping back restores the first
// placement. With QUILL_SCREENSHOT_DIR set, the level is written in both hands (hand_left.png,
// hand_right.png).
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "gamedata/tables/prefs_define.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "runtime/game_runtime.h"
#include "tap_player.h"
#include "ui/common/change_dialog.h"

namespace flow_testing {
namespace {

class HandToggle : public TapPlayer {
 protected:
  // From the title to the map, then into the level behind the curtain, as the map's Play does.
  PuzzleGameDialog* OpenCrossword(int level) {
    StartReturning(level);
    runtime_->NewGameMode = false;
    VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(level, false, "Main_Dialog"));
    if (!Until([] { return VUIManager::Instance()->GetTop() && VUIManager::Instance()->GetTop()->DialogName() == "Main_Map_Dialog"; }, 10))
      return nullptr;
    VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(level, "Main_Map_Dialog"));
    PuzzleGameDialog* screen = nullptr;
    Until([&] { return (screen = Top<PuzzleGameDialog>()) && screen->Started() && !MainChangeDialog::IsShowing(); }, 10);
    return screen && screen->Started() ? screen : nullptr;
  }
  // The player's way through the settings group: open it, flip the switch, let the curtain pass, close it.
  void FlipHand(PuzzleGameDialog& screen, int hand) {
    PuzzleGameView& v = *screen.View();
    TapOn(v.settingBtn.Get());
    ASSERT_TRUE(Until([&] { return v.goSettingGroup->ActiveInHierarchy(); }, 2));
    TapOn(v.togLeftHand.Get());
    ASSERT_TRUE(Until([&] { return PrefsDefine::HandType.Value() == hand && !MainChangeDialog::IsShowing(); }, 6));
    TapOn(v.btnSettingGroupClose.Get());
    ASSERT_TRUE(Until([&] { return !v.goSettingGroup->ActiveInHierarchy(); }, 2));
  }
  static GameBackgroundDialog* Background() {
    return dynamic_cast<GameBackgroundDialog*>(VUIManager::Instance()->FindDialogByName(GameBackgroundDialog::AssetName));
  }
};

TEST_F(HandToggle, TheMascotTheBackgroundAndTheMirroredElementsFollowTheSwitchMidLevel) {
  PrefsDefine::HandType.SetValue(0);
  PuzzleGameDialog* screen = OpenCrossword(5);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Dialog"}));
  PuzzleGameView& v = *screen->View();
  GameBackgroundDialog* background = Background();
  ASSERT_TRUE(background && background->BackgroundRenderer());
  engine::SkeletonAnimation* mascot = v.dogAnimation->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(mascot, nullptr);
  auto* shuffle = dynamic_cast<engine::RectTransform*>(&v.shuffleBtn->transform());
  auto* group = dynamic_cast<engine::RectTransform*>(&v.goSettingGroup->transform());
  const float shuffleX = shuffle->AnchoredPosition().x, groupX = group->AnchoredPosition().x;

  struct Case {
    int hand;
    const char* picture;
  };
  for (Case c : {Case{1, "hand_left.png"}, Case{0, "hand_right.png"}}) {
    SCOPED_TRACE(c.picture);
    FlipHand(*screen, c.hand);
    const bool left = c.hand == 1;
    EXPECT_EQ(v.togLeftHand->IsOn(), left);
    EXPECT_EQ(mascot->FlipX(), left) << "the mascot faces the board from its new side";
    EXPECT_EQ(background->BackgroundRenderer()->transform().LocalEulerAngles().y, left ? 180 : 0);
    EXPECT_EQ(shuffle->AnchoredPosition().x, left ? -shuffleX : shuffleX);
    EXPECT_EQ(group->AnchoredPosition().x, left ? -groupX : groupX);
    for (PuzzleGameHandLayout* l : screen->gameObject().GetComponentsInChildren<PuzzleGameHandLayout>(true))
      EXPECT_EQ(l->CurrentHand(), left ? EHand::Left : EHand::Right) << l->gameObject().Path();
    Screenshot(Eng(), c.picture);
  }

  // The flow's next level sets the same background again: it keeps facing the stored hand.
  PrefsDefine::HandType.SetValue(1);
  EXPECT_EQ(background->BackgroundRenderer()->transform().LocalEulerAngles().y, 180);
  background->InitGameBackground(screen->Data(), false);
  EXPECT_EQ(background->BackgroundRenderer()->transform().LocalEulerAngles().y, 180);
  PrefsDefine::HandType.SetValue(0);
}

}  // namespace
}  // namespace flow_testing
