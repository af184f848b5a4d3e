// Toggles, sliders and layout groups driven by injected taps and drags, and layout results as tables.
#include <gtest/gtest.h>

#include "engine/ui/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::Input;
using engine::RectTransform;
using engine::Vector2;
using testing_support::UiTest;

class ControlsTest : public UiTest {};

// A tap is a press in one frame and a release in the next, so each Tap needs Frames(2) before the
// toggle's state can be checked.
TEST_F(ControlsTest, ToggleFlipsOnTapAndShowsItsCheckMark) {
  auto& background = ImageNode("Toggle", nullptr, {0, 0}, {100, 100});
  auto& check = ImageNode("Check", background.GetRectTransform(), {0, 0}, {60, 60});
  auto* toggle = background.gameObject().AddComponent<engine::Toggle>();
  toggle->SetGraphic(&check);
  std::vector<bool> values;
  toggle->AddValueChangedListener([&](bool on) { values.push_back(on); });
  // The toggle shows its state through the alpha of the graphic's tint, 0 when off and 1 when on,
  // so the check object itself stays active.
  EXPECT_EQ(check.Tint().a, 0);

  Input::Get().Tap(Screen(0, 0));
  Frames(2);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(check.Tint().a, 1);
  Input::Get().Tap(Screen(0, 0));
  Frames(2);
  EXPECT_FALSE(toggle->IsOn());
  // The silent setter takes the toggle from off to on without calling the listener. SetIsOn(true)
  // then finds the value already set, so the list still holds just the two taps.
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(true);  // no change, no call
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, SliderFollowsThePointerWithinItsRange) {
  RectTransform& bar = Node("Slider", nullptr, {0, 0}, {400, 40});
  // The image gives the bar a graphic that the pointer can hit.
  bar.gameObject().AddComponent<engine::Image>();
  RectTransform& fill = Node("Fill", &bar, {0, 0}, {0, 0});
  auto* slider = bar.gameObject().AddComponent<engine::Slider>();
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  // The slider drives the fill through its anchors. The fill's size delta is zero, so its width is
  // the anchor span times the bar's 400 units: value 5 of 10 gives 0.5 and 200 units.
  slider->SetFillRect(&fill);
  std::vector<float> values;
  slider->AddValueChangedListener([&](float v) { values.push_back(v); });

  // The bar runs from -200 to 200, so a pointer at x stands for (x + 200) / 40. That gives 2,
  // 2.75, 7.5 and 27.5, which whole numbers and the range turn into 2, 3, 8 and 10. The press
  // alone already sets the first value. Four points take four frames and the release a fifth.
  Input::Get().Drag({Screen(-120, 0), Screen(-90, 0), Screen(100, 0), Screen(900, 0)});
  Frames(6);
  EXPECT_EQ(values, (std::vector<float>{2, 3, 8, 10}));
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1);
  slider->SetValue(5);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(fill.Size().x, 200);
}

// One layout setup and the centres it must give, listed for child A and then B, with y pointing
// up. The inactive child has no entry.
struct RowCase {
  const char* name;
  bool vertical;
  engine::TextAnchor alignment;
  bool controlMain, expandMain;
  std::vector<Vector2> expectedCentres;  // relative to the group's centre
};

// Row upper-left: A's centre is -250 + 10 + 50 = -190 across and 100 - 10 - 25 = 65 up; B follows
// at -190 + 50 + 20 + 30 = -90. With expanded slots, the 300 units left of the inner 480 are split
// evenly, so A's slot is 250 wide and B's starts at 30, putting its centre at 60.
TEST_F(ControlsTest, RowsAndColumnsPlaceTheirChildren) {
  const RowCase cases[] = {
      // Group 500 x 200 with padding 10 and spacing 20; children 100 x 50 and 60 x 40.
      {"row upper-left", false, engine::TextAnchor::UpperLeft, false, false, {{-190, 65}, {-90, 70}}},
      {"row centred", false, engine::TextAnchor::MiddleCenter, false, false, {{-40, 0}, {60, 0}}},
      {"row right-aligned", false, engine::TextAnchor::LowerRight, false, false, {{110, -65}, {210, -70}}},
      {"row expanded slots", false, engine::TextAnchor::UpperLeft, false, true, {{-190, 65}, {60, 70}}},
      {"column centred", true, engine::TextAnchor::MiddleCenter, false, false, {{0, 30}, {0, -35}}},
  };
  for (const RowCase& c : cases) {
    RectTransform& group = Node(c.name, nullptr, {0, 0}, {500, 200});
    // The row and column groups are sibling types, so one branch is cast to the shared base to
    // give the conditional a single type.
    engine::HorizontalOrVerticalLayoutGroup* layout =
        c.vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(
                         group.gameObject().AddComponent<engine::VerticalLayoutGroup>())
                   : group.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->Padding() = {10, 10, 10, 10};
    layout->SetSpacing(20);
    layout->SetChildAlignment(c.alignment);
    // Expansion applies to the main axis alone: width for a row, height for a column.
    layout->SetChildForceExpand(c.expandMain && !c.vertical, c.expandMain && c.vertical);
    // A starts far from any expected place, so a layout that fails to move it can't pass by
    // chance.
    RectTransform& a = Node("A", &group, {999, 999}, {100, 50});
    // The inactive child sits between A and B. If it took a slot, B in a packed row would land 70
    // + 20 = 90 units too far right.
    RectTransform& hidden = Node("Hidden", &group, {0, 0}, {70, 70});
    hidden.gameObject().SetActive(false);
    RectTransform& b = Node("B", &group, {0, 0}, {60, 40});
    b.SetPivot({0, 0});  // placement must not depend on the child's pivot
    layout->ForceRebuild();
    RectTransform* children[] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
      // LocalPosition is where the pivot sits, so the rect's centre, measured from the pivot, is
      // added. For B, with its pivot in the corner, that adds {30, 20}; for A it adds nothing.
      Vector2 centre = children[i]->LocalPosition().XY() + children[i]->GetRect().Center();
      EXPECT_NEAR(centre.x, c.expectedCentres[i].x, 1e-3f) << c.name << " child " << i;
      EXPECT_NEAR(centre.y, c.expectedCentres[i].y, 1e-3f) << c.name << " child " << i;
    }
    engine::Destroy(&group.gameObject());
  }
}

// A row whose children come in reverse and that skips one by name: what a screen's own layout does.
class ReversedRow : public engine::HorizontalLayoutGroup {
 public:
  // Placement follows the order of this list, so reversing it here changes the row without
  // touching the hierarchy.
  std::vector<RectTransform*> RectChildren() override {
    auto children = HorizontalLayoutGroup::RectChildren();
    std::reverse(children.begin(), children.end());
    return children;
  }
  bool IgnoresLayout(const RectTransform& child) const override { return child.Name() == "Skip"; }
};

TEST_F(ControlsTest, LayoutChildListCanBeOverriddenAndGridsFillRows) {
  RectTransform& row = Node("Row", nullptr, {0, 0}, {300, 100});
  auto* layout = row.gameObject().AddComponent<ReversedRow>();
  RectTransform& first = Node("First", &row, {0, 0}, {100, 100});
  RectTransform& skip = Node("Skip", &row, {33, 33}, {100, 100});
  RectTransform& second = Node("Second", &row, {0, 0}, {100, 100});
  layout->ForceRebuild();
  // The row's left edge is at -150, so Second comes first with its centre at -100 and First
  // follows at 0. If Skip were counted, First would be pushed to 100.
  EXPECT_NEAR(second.LocalPosition().x, -100, 1e-3f);
  EXPECT_NEAR(first.LocalPosition().x, 0, 1e-3f);
  EXPECT_EQ(skip.AnchoredPosition(), (Vector2{33, 33}));

  RectTransform& gridRect = Node("Grid", nullptr, {0, 0}, {330, 400});
  auto* grid = gridRect.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 10});
  std::vector<RectTransform*> cells;
  // The cells start at 1 x 1 so that the size check below proves the grid sets their size.
  for (int i = 0; i < 5; ++i) cells.push_back(&Node("Cell", &gridRect, {}, {1, 1}));
  // Layout groups run in the late update.
  Frames(1);
  // Flexible: three columns fit in 330 (3 * 100 + 2 * 10), from the left edge at -165.
  EXPECT_NEAR(cells[0]->LocalPosition().x, -115, 1e-3f);
  EXPECT_NEAR(cells[2]->LocalPosition().x, 105, 1e-3f);
  EXPECT_NEAR(cells[3]->LocalPosition().x, -115, 1e-3f);
  // The second row starts one cell and one gap (50 + 10) below the top edge at 200, and its centre
  // is half a cell lower, at 115.
  EXPECT_NEAR(cells[3]->LocalPosition().y, 200 - 60 - 25, 1e-3f);
  EXPECT_EQ(cells[4]->Size(), (Vector2{100, 50}));
  // With two columns the third cell wraps, so cells[2] now opens the second row at the height
  // cells[3] had before.
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 2);
  grid->ForceRebuild();
  EXPECT_NEAR(cells[2]->LocalPosition().y, 200 - 60 - 25, 1e-3f);
}

}  // namespace
