// Whether the crossword screen's hint button opens unlocked: by level, by an item held now, or by one
// held once and since spent, read from the player's history.
#include <gtest/gtest.h>

#include "booster_fixture.h"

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
    manager_->ClearAllDialogs();
    Frames(2);
  }
}

}  // namespace
}  // namespace puzzle_test
