// Pictures of the crossword screen drawn offscreen at 1080 x 1920, written to the temporary folder
// (quillmere_crossword_*.png) for a person to look at: the board mid-wave, a drag with line and strip,
// a half-filled nine-answer board, the left-hand layout and the back key's question.
#include <gtest/gtest.h>

#include "engine/ui/input.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localization_manager.h"
#include "puzzle/screen/word_check.h"
#include "shipped_look_fixture.h"

namespace puzzle_test {
namespace {

TEST_F(CrosswordLookTest, TheScreenInItsStatesDrawsLegibly) {
  engine::OffscreenRenderer target(1080, 1920);
  ASSERT_TRUE(target.IsValid());
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  VLocalizationManager::Instance()->Init();
  PuzzleGameDialog* d = Open(1449);
  ASSERT_NE(d, nullptr);
  Seconds(0.45);  // the wave: the centre grown, the rim still growing
  Picture("wave", target);
  for (int i = 0; i < 200 && !d->Started(); ++i) Frames(1);
  ASSERT_TRUE(d->Started());

  // Half of the nine answers found.
  GamePlayData& data = *d->Data();
  for (int i = 0; i < 5; ++i) {
    d->CheckResult(data.Puzzle.Answer[static_cast<size_t>(i)]);
    Seconds(0.3);
  }
  Seconds(1);
  Picture("half_filled", target);
  int shown = 0;
  for (CrossAnswer* a : data.Answers()) shown += a->Found();
  EXPECT_EQ(shown, 5);

  // A finger down on the wheel: the line through the linked letters, the strip above.
  engine::Canvas* canvas = manager_->rootCanvas();
  std::vector<engine::Vector2> path;
  for (int i : {0, 1, 2}) path.push_back(canvas->WorldToScreenPoint(d->LettersInChoose()[i]->transform().Position()));
  engine::Input::Get().QueuePointerDown(path[0]);
  Frames(2);
  for (size_t i = 1; i < path.size(); ++i) {
    engine::Input::Get().QueuePointerMove(path[i]);
    Frames(2);
  }
  EXPECT_EQ(d->Wheel().Linked().size(), 3u);
  EXPECT_EQ(d->Line()->Points().size(), 4u);
  Picture("drag", target);
  engine::Input::Get().QueuePointerUp(path.back());
  Frames(20);

  auto* shuffle = dynamic_cast<engine::RectTransform*>(&d->View()->shuffleBtn->transform());
  const float rightX = shuffle->AnchoredPosition().x;
  d->OnHandType(1);
  Frames(2);
  EXPECT_EQ(shuffle->AnchoredPosition().x, -rightX);
  Picture("left_hand", target);
  d->OnHandType(0);
  EXPECT_EQ(shuffle->AnchoredPosition().x, rightX);

  d->OnBackKey();
  Seconds(0.6);
  Picture("back_key", target);
}

}  // namespace
}  // namespace puzzle_test
