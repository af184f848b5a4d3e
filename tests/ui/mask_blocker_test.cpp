// The black mask and touch blocker under the topmost dialog that wants them, as one table of stacks,
// and taps on the blocker.
#include <gtest/gtest.h>

#include "engine/ui/input.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

class MaskBlockerTest : public UiStackTest {
 protected:
  // The mask's order, or nothing while it is switched off.
  std::optional<int> MaskOrder() const {
    engine::Canvas* mask = manager_->BlackMask();
    if (!mask->gameObject().ActiveSelf()) return std::nullopt;
    return mask->SortingOrder();
  }
  int BlockerOrder() const { return manager_->TouchBlocker()->SortingOrder(); }
};

struct MaskCase {
  const char* name;
  int normal;               // normal pushes
  bool topIgnoresMask;      // the top normal dialog answers IsIgnoreBlackBG
  bool ignoringOverlay;     // then an overlay that ignores the mask
  std::optional<int> mask;
  int blocker;
};

TEST_F(MaskBlockerTest, MaskAndBlockerSitUnderTheTopmostDialogThatWantsThem) {
  const MaskCase cases[] = {
      {"one dialog", 1, false, false, std::nullopt, 50},
      {"two dialogs", 2, false, false, 150, 150},
      {"three, the top ignoring the mask", 3, true, false, 150, 150},
      {"an ignoring overlay over two", 2, false, true, std::nullopt, -50},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    manager_->ClearAllDialogs();
    while (VGameDialogBase* o = manager_->GetOverlayTop()) {
      manager_->PopDialog(o);
      Frames(1);
    }
    for (int i = 0; i < c.normal; ++i) {
      // The flag is read by the re-sort at the end of the push, so it is set on the class's next push.
      TestDialog* d = manager_->PushDialog<TestDialog>("UiTests/Plain_Dialog");
      if (i == c.normal - 1 && c.topIgnoresMask) {
        d->ignoreMask = true;
        manager_->ResetOrder();
      }
    }
    if (c.ignoringOverlay) {
      TestDialog* o = Overlay();
      o->ignoreMask = true;
      manager_->ResetOrder();
    }
    EXPECT_EQ(MaskOrder(), c.mask);
    EXPECT_EQ(BlockerOrder(), c.blocker);
  }
}

TEST_F(MaskBlockerTest, MaskFadesInOnceAndOutOverItsTimeWhenThePopLeavesNoDialogAbove151) {
  Push("UiTests/Plain_Dialog");
  TestDialog* top = Push("UiTests/Timed_Dialog");
  engine::Image* image = manager_->BlackMaskImage();
  EXPECT_EQ(image->GetColor().a, 0);
  Seconds(0.2);
  EXPECT_NEAR(image->GetColor().a, VGameDialogBase::kDefaultBlackMaskOpacity, 1e-4);
  manager_->PopDialog(top);
  EXPECT_FALSE(manager_->BlackMaskVisible());
  Seconds(0.1);
  EXPECT_TRUE(manager_->BlackMask()->gameObject().ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(manager_->BlackMask()->gameObject().ActiveSelf());
  EXPECT_EQ(BlockerOrder(), 150);  // placed again when the pop ends, with the close clip
  Seconds(0.05);
  EXPECT_EQ(BlockerOrder(), 50);
}

TEST_F(MaskBlockerTest, FirstPushAfterAnOverlayPopShowsTheMaskWithoutAFade) {
  Push("UiTests/Plain_Dialog");
  TestDialog* overlay = Overlay();
  Seconds(0.25);
  manager_->PopDialog(overlay);  // the re-sort switches the mask off at a low order, still flagged raised
  Frames(1);
  EXPECT_EQ(MaskOrder(), std::nullopt);
  EXPECT_TRUE(manager_->BlackMaskVisible());
  Push("UiTests/Plain_Dialog");
  EXPECT_EQ(MaskOrder(), 150);
  EXPECT_GT(manager_->BlackMaskImage()->GetColor().a, 0.5f);
}

TEST_F(MaskBlockerTest, ATapOutsideADialogClosesItOnlyWhenItClosesByMask) {
  TestDialog* under = Push("UiTests/Plain_Dialog", "under");
  TestDialog* top = Push("UiTests/Plain_Dialog", "top");
  Frames(1);
  // The fixture panel is 400 x 400 in the middle; tap far from it.
  engine::Input::Get().Tap({100, 1800});
  Frames(3);
  EXPECT_TRUE(Lines("OnBackKey").empty());
  EXPECT_FALSE(top->IsClosing());

  top->SetCloseByMask(true);
  engine::Input::Get().Tap({100, 1800});
  Frames(3);
  EXPECT_EQ(Lines("OnBackKey"), std::vector<std::string>{"top.OnBackKey"});
  EXPECT_EQ(manager_->GetTop(0), under);
  EXPECT_FALSE(under->IsClosing());
}

}  // namespace
}  // namespace ui_testing
