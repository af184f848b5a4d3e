// The spelling layout: rows, scales and centred positions as pure rules, the grid of a sixteen-letter
// level as built, the falling exit's delays, and the hint mask's fades.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "spelling/screen/game2_shuffle.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

// Checks the layout first as plain arithmetic and then on opened levels, where the same rules
// place the grid and the slot row. The fixture tests read positions relative to the centre of
// their area, in multiples of the tile size, so they hold for whatever size the tiles have. The
// last two tests step time to watch a mask's fade and a pressed letter's growth.
TEST(SpellingLayoutRules, RowsScalesPositionsAndFallDelays) {
  struct Rows {
    int count, rows, perRow;
  };
  // The row length is the count divided by the rows, rounded up: 11 letters in 3 rows give 4, and
  // 16 give 6. The pairs 4 and 5, 10 and 11 sit on either side of a change in the number of rows.
  for (const Rows& r : {Rows{4, 1, 4}, Rows{5, 2, 3}, Rows{10, 2, 5}, Rows{11, 3, 4}, Rows{16, 3, 6}}) {
    EXPECT_EQ(game2_layout::GetRowCount(r.count), r.rows) << r.count;
    EXPECT_EQ(game2_layout::PerRow(r.count), r.perRow) << r.count;
  }
  struct Fit {
    engine::Vector2 content, frame;
    float scale;
  };
  // The scale is the smaller of the width and height ratios, capped at 1. For 1200 by 700 in 980
  // by 560 these are about 0.817 and 0.8, so height decides; 300 by 100 would fit larger but stays
  // at 1.
  for (const Fit& f : {Fit{{936, 468}, {980, 560}, 1}, Fit{{300, 100}, {980, 560}, 1},
                       Fit{{1200, 300}, {980, 560}, 980.f / 1200}, Fit{{1200, 700}, {980, 560}, 0.8f}})
    EXPECT_FLOAT_EQ(game2_layout::FitScale(f.content, f.frame), f.scale);
  // Rows are centred by real division: three items at -1, 0, 1; two at -0.5, 0.5.
  EXPECT_FLOAT_EQ(game2_layout::CentredX(10, 0, 3), -10);
  EXPECT_FLOAT_EQ(game2_layout::CentredX(10, 1, 3), 0);
  // Item 1 of 2 lies half a step right of the middle, 10 * (1 - 0.5) = 5. Integer division would
  // make the middle 0 and give 10.
  EXPECT_FLOAT_EQ(game2_layout::CentredX(10, 1, 2), 5);
  // A five-letter target: T = 8.
  EXPECT_FLOAT_EQ(game2_layout::FallDelay(5, 0, 0), 0.5f);
  // The three delays fit (8 - a - b) / 16 for the last two arguments a and b: 8/16, 4/16 and 5/16.
  // Higher indices therefore start falling sooner.
  EXPECT_FLOAT_EQ(game2_layout::FallDelay(5, 4, 0), 0.25f);
  EXPECT_FLOAT_EQ(game2_layout::FallDelay(5, 2, 1), 0.3125f);
}

class SpellingLayout : public SpellingScreenTest {};

TEST_F(SpellingLayout, SixteenLettersMakeCentredRowsOfSixSixAndFour) {
  ASSERT_TRUE(Open(3));
  const Game2CenterAreaBuilder& b = *screen->ToolCenterAreaBuilder;
  const engine::Vector2 tile = b.ChooseAreaLetterBaseSize();
  EXPECT_FLOAT_EQ(b.ChooseLetterScaleValue(), 1) << "six tiles fit the frame; nothing is enlarged";
  const std::vector<Game2Shuffle::Slot>& slots = screen->ToolShuffle->Slots();
  ASSERT_EQ(slots.size(), 16u);
  std::vector<int> perRow(3, 0);
  // The second part of a coordinate is the row index, so this counts the slots in each row.
  for (const Game2Shuffle::Slot& s : slots) ++perRow[static_cast<size_t>(s.Coordinate.second)];
  EXPECT_EQ(perRow, (std::vector<int>{6, 6, 4}));
  // Six tiles centred on 0 start at -(6 - 1) / 2 = -2.5 tiles. Slots 0 to 5 are the top row, one
  // tile above the middle.
  EXPECT_FLOAT_EQ(slots[0].Pos.x, -2.5f * tile.x);
  EXPECT_FLOAT_EQ(slots[0].Pos.y, tile.y);
  // Slot 12 opens the third row, after two rows of six. Its four tiles start at -(4 - 1) / 2 =
  // -1.5.
  EXPECT_FLOAT_EQ(slots[12].Pos.x, -1.5f * tile.x) << "the short last row is centred";
  EXPECT_FLOAT_EQ(slots[15].Pos.y, -tile.y);
  // The slot row: five cells at scale 1, edge to edge around the middle.
  EXPECT_FLOAT_EQ(b.DisplayLetterScale(), 1);
  EXPECT_FLOAT_EQ(Slot(0)->Rect()->AnchoredPosition().x, -2 * b.DisplayAreaLetterBaseSize().x);
  EXPECT_FLOAT_EQ(Slot(2)->Rect()->AnchoredPosition().x, 0);
  // Every grid letter stands on one of the layout's positions.
  for (int i = 0; i < 16; ++i) {
    const engine::Vector2 p = Letter(i)->Rect()->AnchoredPosition();
    // Only membership is checked, because letter i need not stand on slot i.
    EXPECT_TRUE(std::any_of(slots.begin(), slots.end(), [&](const auto& s) { return s.Pos == p; })) << i;
  }
}

TEST_F(SpellingLayout, ASevenLetterTargetShrinksTheRowToItsFrame) {
  ASSERT_TRUE(Open(5));
  const Game2CenterAreaBuilder& b = *screen->ToolCenterAreaBuilder;
  const float w = b.DisplayAreaLetterBaseSize().x;
  EXPECT_FLOAT_EQ(b.DisplayLetterScale(), 980 / (7 * w));
  // Slot 6 is three cells right of the middle slot 3, and the step between cells shrinks with the
  // scale, so the cells still touch.
  EXPECT_FLOAT_EQ(Slot(6)->Rect()->AnchoredPosition().x, 3 * w * b.DisplayLetterScale());
}

TEST_F(SpellingLayout, HintMaskFadesAndCutsARunningFade) {
  ASSERT_TRUE(Open(2));
  LetterHintMask& mask = *data->HintMasks[0];
  ASSERT_EQ(mask.LetterContent(), "c");
  // "*" hides the letter. The second argument picks the way: false fades, true applies the change
  // at once.
  mask.UpdateLetter("*", false);
  EXPECT_FALSE(mask.background->Enabled()) << "the background goes at once";
  EXPECT_EQ(mask.txtLetter->GetText(), "C") << "the old letter stays drawn while it fades";
  // Three frames at 64 a second are about 0.05 s, so the fade is under way but not over.
  Frames(3);
  EXPECT_GT(mask.Opacity(), 0);
  Eng().StepSeconds(0.1);
  EXPECT_FLOAT_EQ(mask.Opacity(), 0);
  EXPECT_FALSE(mask.Fading());
  mask.UpdateLetter("e", false);
  EXPECT_EQ(mask.txtLetter->GetText(), "E");
  EXPECT_TRUE(mask.background->Enabled());
  Eng().StepSeconds(0.05);
  // Comes 0.05 s into the fade in. If that fade kept running beside the new one, the opacity would
  // not settle at 0.
  mask.UpdateLetter("*", false);  // cuts the fade in
  Eng().StepSeconds(0.15);
  EXPECT_FLOAT_EQ(mask.Opacity(), 0);
  mask.UpdateLetter("c", true);
  EXPECT_FLOAT_EQ(mask.Opacity(), mask.Alpha);
}

TEST_F(SpellingLayout, PressFeedbackGrowsOnceAndSnapsBack) {
  ASSERT_TRUE(Open(1));
  Game2GridLetter& l = *Letter(0);
  Game2Dialog& d = *screen->ToolDialog;
  d.OnChooseLetterPointerDown(l, EventTriggerType::PointerDown);
  Eng().StepSeconds(0.1);
  EXPECT_NEAR(l.transform().LocalScale().x, 1.25f * l.Scale, 1e-4);
  // The second press must not start another growth; one release then restores the normal scale,
  // with no time stepped.
  d.OnChooseLetterPointerDown(l, EventTriggerType::PointerDown);  // no release between: nothing
  d.OnChooseLetterPointerDown(l, EventTriggerType::PointerUp);
  EXPECT_FLOAT_EQ(l.transform().LocalScale().x, l.Scale);
}

}  // namespace
}  // namespace spelling_test
