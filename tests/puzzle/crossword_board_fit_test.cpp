// The crossword screen's own layout over the shipped levels: the board keeps clear of its panel's rim
// on the largest grids, the toast stands clear of the screen's buttons, and a normal run logs no miss.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localization_manager.h"
#include "puzzle/boosters/pre_bonus_bird_modifier.h"
#include "puzzle/screen/letter_view.h"
#include "shipped_look_fixture.h"
#include "ui/common/prompt_layer.h"

namespace puzzle_test {
namespace {

// The gap the screen's layout keeps between the board panel's edge and the nearest cell.
constexpr float kBoardMargin = 24;

struct ScreenRect {
  float left, bottom, right, top;
  bool Overlaps(const ScreenRect& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << "[" << r.left << ", " << r.bottom << " .. " << r.right << ", " << r.top << "]";
}

// In screen pixels, which on the 1080 x 1920 test screen are the layout's own units.
ScreenRect RectOf(engine::GameObject& object, engine::Canvas& canvas) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform());
  if (!rect) return {};
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const engine::Vector2 a = canvas.WorldToScreenPoint(corners[0]);
  const engine::Vector2 b = canvas.WorldToScreenPoint(corners[2]);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class BoardMarginTest : public CrosswordLookTest, public testing::WithParamInterface<int> {};

TEST_P(BoardMarginTest, EveryCellLiesInsideThePanelWithTheMargin) {
  PuzzleGameDialog* d = Open(GetParam());
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE([&] {
    for (int i = 0; i < 400 && !d->Started(); ++i) Frames(1);
    return d->Started();
  }());
  engine::GameObject* panel = d->gameObject().Find("BoardPanel");
  ASSERT_NE(panel, nullptr);
  engine::Canvas& canvas = *manager_->rootCanvas();
  const ScreenRect frame = RectOf(*panel, canvas);
  int cells = 0;
  for (CrossAnswer* a : d->Data()->Answers())
    for (LetterCell* c : a->Letters()) {
      auto* cell = dynamic_cast<LetterView*>(c);
      ASSERT_NE(cell, nullptr);
      const ScreenRect r = RectOf(cell->gameObject(), canvas);
      ++cells;
      EXPECT_GE(r.left - frame.left, kBoardMargin) << r << " in " << frame;
      EXPECT_GE(frame.right - r.right, kBoardMargin) << r << " in " << frame;
      EXPECT_GE(r.bottom - frame.bottom, kBoardMargin) << r << " in " << frame;
      EXPECT_GE(frame.top - r.top, kBoardMargin) << r << " in " << frame;
    }
  EXPECT_GT(cells, 0);
  engine::OffscreenRenderer target(1080, 1920);
  Picture("board_" + std::to_string(GetParam()), target);
}

// The widest and the tallest shipped grids (9 x 10, 9 x 6 filling the width, 10 x 6, 6 x 10) and a 3 x 3
// one drawn at the scale cap.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoardMarginTest, testing::Values(2022, 2023, 371, 448, 1),
                         [](const testing::TestParamInfo<int>& p) { return "level" + std::to_string(p.param); });

class CrosswordToastTest : public CrosswordLookTest {
 protected:
  PuzzleGameDialog* Started(int level) {
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    VLocalizationManager::Instance()->Init();
    prompt_ = VCommonPromptLayer::Load();
    PuzzleGameDialog* d = Open(level);
    for (int i = 0; d && i < 400 && !d->Started(); ++i) Frames(1);
    return d && d->Started() ? d : nullptr;
  }
  VCommonPromptLayer* prompt_ = nullptr;
};

// Level 2: answers "ate" and "eat", extra words "eta" and "tea". A found answer brings the dictionary
// button, an extra word the extra-words button, and its second repeat the "already found" toast.
TEST_F(CrosswordToastTest, TheAlreadyFoundToastCoversNoButton) {
  PuzzleGameDialog* d = Started(2);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(prompt_, nullptr);
  d->CheckResult("ate");
  Seconds(1);
  for (int i = 0; i < 3; ++i) {
    d->CheckResult("eta");
    Seconds(0.5);
  }
  const engine::Image* toast = prompt_->Background();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(toast->gameObject().ActiveInHierarchy());
  engine::OffscreenRenderer target(1080, 1920);
  Picture("toast", target);

  PuzzleGameView& v = *d->View();
  ASSERT_TRUE(v.extraBtn && v.extraBtn->gameObject().ActiveInHierarchy());
  ASSERT_TRUE(v.dictBtn && v.dictBtn->gameObject().ActiveInHierarchy());
  // The side and booster buttons that other moments of a level bring: none may sit under the toast either.
  for (engine::GameObject* holder : {v.btnFreeHintVideo ? v.btnFreeHintVideo->gameObject().Parent() : nullptr,
                                     v.tbVideo ? &v.tbVideo->gameObject() : nullptr,
                                     v.pointHintBtn ? &v.pointHintBtn->gameObject() : nullptr,
                                     v.multiHintBtn ? &v.multiHintBtn->gameObject() : nullptr,
                                     v.preBonusBtn ? &v.preBonusBtn->gameObject() : nullptr,
                                     v.decoreBtn ? &v.decoreBtn->gameObject() : nullptr})
    if (holder) holder->SetActive(true);
  Frames(2);

  engine::Canvas& canvas = *manager_->rootCanvas();
  const ScreenRect shown = RectOf(toast->gameObject(), canvas);
  int buttons = 0;
  for (engine::Button* b : d->gameObject().GetComponentsInChildren<engine::Button>()) {
    ++buttons;
    EXPECT_FALSE(RectOf(b->gameObject(), canvas).Overlaps(shown))
        << b->gameObject().Name() << " " << RectOf(b->gameObject(), canvas) << " under the toast " << shown;
  }
  EXPECT_GT(buttons, 8);
}

TEST_F(CrosswordToastTest, ANormalLevelLogsNoMissingSceneParts) {
  PuzzleGameDialog* d = Started(2);
  ASSERT_NE(d, nullptr);
  d->CheckResult("ate");
  d->CheckResult("eta");
  Seconds(1.5);
  for (const engine::LogCapture::Line& line : log_.Lines())
    EXPECT_EQ(line.text.find("not found"), std::string::npos) << line.text;

  // The bird's body picture is the one its modifier colours.
  engine::GameObject* bird = d->View()->preBonusFlySkeletonAnim.Get();
  ASSERT_NE(bird, nullptr);
  auto* modifier = bird->GetComponent<PreBonusBirdModifier>();
  ASSERT_NE(modifier, nullptr);
  ASSERT_EQ(modifier->imgReplace.size(), 1u);
  engine::GameObject* body = bird->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(modifier->imgReplace[0].Get(), body->GetComponent<engine::Image>());
}

}  // namespace
}  // namespace puzzle_test
