// Whether the crossword screen's hint button opens unlocked: by level, by an item held now, or by one
// held once and since spent, read from the player's history.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "booster_fixture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"

namespace puzzle_test {
namespace {

using BoosterHistoryTest = BoosterScreenTest;

TEST_F(BoosterHistoryTest, TheHintButtonReadsTheItemsHistory) {
  struct Case {
    const char* name;
    int level;
    int64_t owned;
    bool ownedOnce, unlocked;
  };
  // The hint row unlocks at level 3.
  const Case cases[] = {{"level reached", 3, 0, false, true},
                        {"one held", 1, 1, false, true},
                        {"owned once, now none", 1, 0, true, true},
                        {"never owned", 1, 0, false, false}};
  for (const Case& c : cases) {
    world_.player.level = c.level;
    world_.player.items[ItemType::RANDOM_HINT] = c.owned;
    world_.player.history.clear();
    if (c.ownedOnce) world_.player.history.insert(ItemType::RANDOM_HINT);
    PuzzleGameDialog* d = Open(1);
    ASSERT_NE(d, nullptr) << c.name;
    BoosterBtn& hint = *d->View()->randomHintBtn;
    EXPECT_EQ(hint.GetUnlocked(), c.unlocked) << c.name;
    EXPECT_EQ(hint.lockedState->ActiveSelf(), !c.unlocked) << c.name;
    // The locked hint button beside the free shuffle: both looks on one screen.
    if (const char* dir = std::getenv("QUILL_SCREENSHOT_DIR"); dir && !c.unlocked) {
      engine::OffscreenRenderer target(1080, 1920);
      engine::UiPainter::PaintFrame(Eng().GetScene(), target);
      EXPECT_TRUE(target.WritePng(std::filesystem::path(dir) / "booster_looks.png"));
    }
    manager_->ClearAllDialogs();
    Frames(2);
  }
}

}  // namespace
}  // namespace puzzle_test
