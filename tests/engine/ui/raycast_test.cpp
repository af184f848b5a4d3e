// Raycasting walks the draw list backwards: sorting layers, canvas orders and hierarchy decide what is
// on top, and a canvas raycaster, a canvas group, a graphic's raycast switch or a mask can take a
// graphic out of it.
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::Canvas;
using engine::EventSystem;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using testing_support::UiTest;

class RaycastTest : public UiTest {
 protected:
  // A full-size child canvas with its own raycaster and sorting order.
  Canvas& ChildCanvas(const std::string& name, int order, bool overrideSorting = true) {
    RectTransform& r = Node(name, nullptr, {0, 0}, {1080, 1920});
    Canvas* c = r.gameObject().AddComponent<Canvas>();
    c->SetOverrideSorting(overrideSorting);
    c->SetSortingOrder(order);
    r.gameObject().AddComponent<engine::GraphicRaycaster>();
    return *c;
  }
  std::vector<std::string> HitNames(float x, float y) {
    std::vector<std::string> names;
    for (const auto& hit : EventSystem::Get().RaycastAll(Screen(x, y))) names.push_back(hit.object->Name());
    return names;
  }
  RectTransform& RectOf(Canvas& c) { return static_cast<RectTransform&>(c.transform()); }
};

TEST_F(RaycastTest, TopmostFirstBySortingOrderThenHierarchy) {
  Canvas& high = ChildCanvas("High", 200);
  Canvas& low = ChildCanvas("Low", 100);
  ImageNode("UnderLow", &RectOf(low), {0, 0}, {200, 200});
  ImageNode("OverLow", &RectOf(low), {0, 0}, {100, 100});
  ImageNode("InHigh", &RectOf(high), {40, 0}, {100, 100});
  ImageNode("RootImage", nullptr, {0, 0}, {1000, 1000});

  EXPECT_EQ(HitNames(0, 0), (std::vector<std::string>{"InHigh", "OverLow", "UnderLow", "RootImage"}));
  EXPECT_EQ(HitNames(80, 80), (std::vector<std::string>{"UnderLow", "RootImage"}));
  EXPECT_TRUE(HitNames(600, 0).empty());

  // Raising the low canvas above the high one flips them.
  low.SetSortingOrder(300);
  EXPECT_EQ(HitNames(0, 0).front(), "OverLow");
  // A later sorting layer beats any order on an earlier one.
  engine::SortingLayers::Set({"Default", "UI", "Top"});
  high.SetSortingLayerName("Top");
  EXPECT_EQ(HitNames(0, 0).front(), "InHigh");
}

TEST_F(RaycastTest, NestedCanvasWithoutOverrideDrawsInItsParentsBlock) {
  Canvas& dialog = ChildCanvas("Dialog", 500);
  Canvas& inner = ChildCanvas("Inner", -1000, /*overrideSorting=*/false);
  inner.gameObject().SetParent(&dialog.gameObject(), false);
  ImageNode("InnerImage", &RectOf(inner), {0, 0}, {100, 100});
  Canvas& middle = ChildCanvas("Middle", 400);
  ImageNode("MiddleImage", &RectOf(middle), {0, 0}, {100, 100});
  // Inner ignores its own order: it sorts with the dialog at 500, above the middle canvas at 400.
  EXPECT_EQ(HitNames(0, 0), (std::vector<std::string>{"InnerImage", "MiddleImage"}));
}

TEST_F(RaycastTest, RaycasterGroupTargetAndMaskSwitches) {
  Canvas& dialog = ChildCanvas("Dialog", 100);
  Image& button = ImageNode("Button", &RectOf(dialog), {0, 0}, {100, 100});
  Image& behind = ImageNode("Behind", nullptr, {0, 0}, {300, 300});
  (void)behind;
  ASSERT_EQ(HitNames(0, 0).front(), "Button");

  // The dialog's raycaster off: its graphics take no input, the one behind does.
  auto* raycaster = dialog.GetComponent<engine::GraphicRaycaster>();
  raycaster->SetEnabled(false);
  EXPECT_EQ(HitNames(0, 0), (std::vector<std::string>{"Behind"}));
  raycaster->SetEnabled(true);

  button.SetRaycastTarget(false);
  EXPECT_EQ(HitNames(0, 0), (std::vector<std::string>{"Behind"}));
  button.SetRaycastTarget(true);

  auto* group = dialog.gameObject().AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(HitNames(0, 0), (std::vector<std::string>{"Behind"}));
  group->SetBlocksRaycasts(true);
  group->SetAlpha(0);  // invisible but still there for input
  EXPECT_EQ(HitNames(0, 0).front(), "Button");

  // A mask clips its descendants' hits to its own rect.
  RectTransform& maskRect = Node("Mask", &RectOf(dialog), {-200, 0}, {100, 100});
  maskRect.gameObject().AddComponent<engine::RectMask2D>();
  ImageNode("Clipped", &maskRect, {40, 0}, {100, 100});
  EXPECT_EQ(HitNames(-170, 0).front(), "Clipped");
  EXPECT_EQ(HitNames(-130, 0).front(), "Behind");  // inside the image, outside the mask

  // An inactive object and a disabled image are not there at all.
  button.gameObject().SetActive(false);
  EXPECT_EQ(HitNames(0, 0), (std::vector<std::string>{"Behind"}));
}

TEST_F(RaycastTest, DrawListCarriesGroupAlphaAndMaskVisibility) {
  Canvas& dialog = ChildCanvas("Dialog", 100);
  auto* outer = dialog.gameObject().AddComponent<engine::CanvasGroup>();
  outer->SetAlpha(0.5f);
  RectTransform& panel = Node("Panel", &RectOf(dialog), {0, 0}, {100, 100});
  panel.gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  panel.gameObject().AddComponent<Image>();
  panel.gameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
  std::vector<engine::UiDrawItem> items = engine::CollectUiDrawList(Eng().GetScene());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  EXPECT_FALSE(items[0].drawn);
  EXPECT_TRUE(items[0].receivesRaycasts);
}

}  // namespace
