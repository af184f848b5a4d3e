// Offscreen pictures of the boosters at work (written to the temp folder for a look by eye): the
// booster row with a count and a price, a hint in flight and a shuffle mid-turn.
#include <gtest/gtest.h>

#include <filesystem>

#include "booster_fixture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"
#include "gamedata/tables/table_manager.h"

namespace puzzle_test {
namespace {

class BoosterLookTest : public BoosterScreenTest {
 protected:
  BoosterLookTest() {
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    shippedRows_ = true;  // the shipped rows and icons
    world_.player.level = 5;
  }
  void Picture(const std::string& name) {
    engine::OffscreenRenderer target(1080, 1920);
    engine::UiPainter::PaintFrame(Eng().GetScene(), target);
    EXPECT_TRUE(target.WritePng(std::filesystem::temp_directory_path() / ("quill_" + name + ".png")));
  }
};

TEST_F(BoosterLookTest, BoosterRowHintInFlightAndShuffleMidTurn) {
  world_.player.items = {{ItemType::RANDOM_HINT, 2}, {ItemType::COIN, 500}};
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  Seconds(1);
  EXPECT_EQ(d->View()->randomHintBtn->count->GetText(), "2");
  Picture("booster_row_count");
  world_.player.items[ItemType::RANDOM_HINT] = 0;
  d->View()->randomHintBtn->Sync();
  Frames(2);
  EXPECT_TRUE(d->View()->randomHintBtn->priceNode->ActiveSelf());
  Picture("booster_row_price");

  world_.player.items[ItemType::RANDOM_HINT] = 1;
  ASSERT_TRUE(d->OnRandomHint(0, &d->View()->randomHintBtn->transform()));
  Frames(16);
  Picture("hint_in_flight");
  Seconds(1);

  d->OnShuffle();
  Frames(7);  // on their way to the centre
  Picture("shuffle_mid_turn");
  Seconds(1);
  EXPECT_TRUE(d->GetTouchEnabled());
}

}  // namespace
}  // namespace puzzle_test
