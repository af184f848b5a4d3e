// A decoration figure restored onto a board cell greets the player once the cell has grown in: its
// appear clip plays to the end before it settles into its idle loop.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/screen/letter_view.h"
#include "screen_fixture.h"
#include "ui/widgets/skeleton_play.h"

namespace puzzle_test {
namespace {

class CellFigureTest : public ScreenTest {};

std::string Playing(OverlayObject& figure) {
  engine::SkeletonAnimation* skeleton = figure.butterflyAnim ? figure.butterflyAnim->AnimationState() : nullptr;
  std::shared_ptr<engine::TrackEntry> entry = skeleton ? skeleton->GetCurrent(0) : nullptr;
  return entry ? entry->animationName : std::string("(none)");
}

TEST_F(CellFigureTest, ARestoredFigurePlaysItsAppearClipToTheEndAndThenIdles) {
  LetterView* cell = FromTemplate<LetterView>("Cell");
  ASSERT_NE(cell, nullptr);
  cell->Init({0, 0}, engine::Color::White(), engine::Color::White(), {0, 0}, 1);
  cell->SetOverlayBitMask(Decor, 0);
  engine::GameObject* templ = MakeDecorFigureTemplate("decor_03", &cell->gameObject());
  engine::GameObject* copy = engine::Instantiate(*templ, &cell->gameObject(), false);
  copy->SetActive(true);
  OverlayObject* figure = cell->LoadOverlay(Decor, copy->GetComponent<OverlayObject>());
  ASSERT_NE(figure, nullptr);

  cell->StartRoutine(cell->InitDisplay(0.8f, nullptr));
  Seconds(0.85);
  EXPECT_EQ(Playing(*figure), "butterfly_appear") << "idle must not replace the appear clip at once";
  Seconds(0.4);
  EXPECT_EQ(Playing(*figure), "butterfly_appear");
  Seconds(0.3);  // the appear clip lasts 0.6 s
  EXPECT_EQ(Playing(*figure), "idle");
  ASSERT_NE(figure->butterflyAnim->AnimationState()->GetCurrent(0), nullptr);
  EXPECT_TRUE(figure->butterflyAnim->AnimationState()->GetCurrent(0)->loop);
}

}  // namespace
}  // namespace puzzle_test
