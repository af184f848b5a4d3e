// Rect layout as a pure function of the tree and the screen: anchors, pivots, stretch, offsets, nested
// scale and rotation, root canvas scaling and the screen / world / local conversions.
#include <gtest/gtest.h>

#include "engine/ui/camera.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using testing_support::UiTest;

// The tolerance is in the caller's units, so world positions are multiplied by 100 first where
// design-unit precision is wanted.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct AnchorCase {
  const char* name;
  // Anchors and pivot are fractions of a rect. The size is the anchor span plus sizeDelta, and
  // anchoredPosition moves the pivot from its reference point inside that span.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // The expected position is that of the pivot, measured from the parent's centre.
  Vector2 expectedSize, expectedLocalPosition;
};

class LayoutTest : public UiTest {};

// Two rows traced: "bottom-left corner" puts the pivot at {-200 + 5, -100 + 5} = {-195, -95}. In
// "stretch with pivot off centre" the reference point lies at the pivot's fraction of the span, so
// x is -200 + 1 * 400 = 200 and y is -100 + 0.35 * 200 = -30.
TEST_F(LayoutTest, AnchorsPivotsAndStretchAgainstAParentRect) {
  // Parent 400 x 200 centred in the canvas; children are laid out inside it.
  RectTransform& parent = Node("Parent", nullptr, {0, 0}, {400, 200});
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}, {50, 60}, {10, 20}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 60}, {50, 60}, {-195, -95}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 60}, {50, 60}, {200, 100}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200}, {0, 0}},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {0, 0}},
      {"horizontal stretch at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 130}, {400, 130}, {0, 90}},
      {"stretch with pivot off centre", {0, 0}, {1, 1}, {1, 0.35f}, {0, 0}, {0, 0}, {400, 200}, {200, -30}},
  };
  for (const AnchorCase& c : cases) {
    RectTransform& r = Node(c.name, &parent, {}, {});
    r.SetAnchorMin(c.anchorMin);
    r.SetAnchorMax(c.anchorMax);
    r.SetPivot(c.pivot);
    // Position and size delta are set after the anchors and pivot, so the table's values are the
    // last ones written.
    r.SetAnchoredPosition(c.anchoredPosition);
    r.SetSizeDelta(c.sizeDelta);
    ExpectNear(r.Size(), c.expectedSize, c.name);
    ExpectNear(r.LocalPosition().XY(), c.expectedLocalPosition, c.name);
    Rect rect = r.GetRect();
    // A rect is measured from its own pivot, so its minimum is minus the pivot fraction times the
    // size. Pivot {1, 0.35} on 400 x 200 gives {-400, -70}.
    ExpectNear(rect.Min(), {-c.pivot.x * c.expectedSize.x, -c.pivot.y * c.expectedSize.y}, c.name);
  }

  // A parent resize reaches stretched children at once.
  RectTransform& stretched = Node("Stretched", &parent, {}, {-65, 0});
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({1, 1});
  // No frame runs between the resize and the check, so the child's size must follow the parent
  // directly: 600 - 65 = 535.
  parent.SetSizeDelta({600, 300});
  ExpectNear(stretched.Size(), {535, 300}, "after resize");
}

// Offsets are the distances of the rect's corners from its anchors, held as a position and a size
// delta. Here the insets give a size delta of -130 and a position of -65 across. The off-centre
// pivot makes each setter adjust both values without disturbing the opposite edge.
TEST_F(LayoutTest, OffsetsRoundTripThroughSizeDeltaAndPosition) {
  RectTransform& parent = Node("Parent", nullptr, {0, 0}, {1000, 500});
  RectTransform& r = Node("Child", &parent, {}, {});
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  r.SetPivot({1, 0.35f});
  r.SetOffsetMin({65, 0});
  r.SetOffsetMax({-65, 0});
  ExpectNear(r.OffsetMin(), {65, 0}, "offsetMin");
  ExpectNear(r.OffsetMax(), {-65, 0}, "offsetMax");
  ExpectNear(r.Size(), {870, 500}, "size");
  Rect world = r.WorldBounds();
  // The canvas maps design units to world units at 100 per unit.
  EXPECT_NEAR(world.xMin(), (-500 + 65) / 100.f, 1e-4f);
  EXPECT_NEAR(world.xMax(), (500 - 65) / 100.f, 1e-4f);

  // True selects the horizontal axis. The anchors span 1000 units, so a width of 300 means a size
  // delta of -700.
  r.SetSizeWithCurrentAnchors(true, 300);
  EXPECT_NEAR(r.Size().x, 300, 1e-3f);
}

TEST_F(LayoutTest, WorldCornersFollowNestedScaleAndRotation) {
  RectTransform& outer = Node("Outer", nullptr, {100, 0}, {400, 400});
  outer.SetLocalScale({2, 2, 1});
  RectTransform& inner = Node("Inner", &outer, {50, 0}, {100, 50});
  inner.SetLocalRotation(90);
  Vector3 corners[4];
  inner.GetWorldCorners(corners);
  // Inner centre: outer centre (100) + 2 * 50 = 200 design units; rotated 90 degrees, the 100 x 50
  // rect becomes 50 wide and 100 tall, then doubled by the outer scale.
  Vector2 expected[4] = {{250, -100}, {150, -100}, {150, 100}, {250, 100}};  // bottom-left first, rotated
  // Corner 0 traced: {-50, -25} turned by 90 degrees is {25, -50}, doubled is {50, -100}, and
  // moved by 200 is {250, -100}. World units are multiplied by 100 to compare in design units.
  for (int i = 0; i < 4; ++i) ExpectNear(corners[i].XY() * 100.f, expected[i], "corner");
  Rect bounds = inner.WorldBounds();
  EXPECT_NEAR(bounds.width * 100, 100, 1e-2f);
  EXPECT_NEAR(bounds.height * 100, 200, 1e-2f);
}

// Match 0 takes the scale from the width over 1080, match 1 from the height over 1920. The canvas
// size is the screen size divided by that scale: 1080 x 2340 at match 1 scales by 1.21875, leaving
// about 886 x 1920.
TEST_F(LayoutTest, RootCanvasScalesFromTheDesignSizeToTheScreen) {
  struct ScreenCase {
    int width, height;
    float match;
    float scaleFactor;
    Vector2 canvasSize;
  };
  const ScreenCase cases[] = {
      {1080, 1920, 0, 1, {1080, 1920}},
      {540, 960, 0, 0.5f, {1080, 1920}},
      {1080, 2340, 0, 1, {1080, 2340}},  // a taller phone keeps the width
      {1080, 2340, 1, 2340 / 1920.f, {1080 * 1920 / 2340.f, 1920}},
  };
  for (const ScreenCase& c : cases) {
    engine::Screen::Get().SetSize(c.width, c.height);
    canvas_->SetMatchWidthOrHeight(c.match);
    // Applies the new screen size and match at once, so the loop needs no frame between cases.
    canvas_->UpdateRootLayout();
    EXPECT_NEAR(canvas_->ScaleFactor(), c.scaleFactor, 1e-4f);
    ExpectNear(root_->Size(), c.canvasSize, "canvas size");
    // Without a camera, one world unit is the reference 100 canvas units.
    EXPECT_NEAR(root_->LossyScale().x, 0.01f, 1e-6f);
    // The canvas covers the screen exactly.
    Vector3 corners[4];
    root_->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite ends of the diagonal, and screen points count from the bottom
    // left, so these two checks pin the whole rect.
    ExpectNear(canvas_->WorldToScreenPoint(corners[0]), {0, 0}, "bottom-left on screen");
    ExpectNear(canvas_->WorldToScreenPoint(corners[2]), {float(c.width), float(c.height)}, "top-right on screen");
  }
}

TEST_F(LayoutTest, ScreenWorldAndLocalPointsConvertThroughTheCanvasCamera) {
  auto& cameraObject = *engine::GameObject::Create("Camera");
  auto* camera = cameraObject.AddComponent<engine::Camera>();
  // The camera stands away from the origin so that a conversion that ignores its position gives
  // wrong results.
  cameraObject.transform().SetPosition({3, -2, -10});
  engine::Screen::Get().SetSize(540, 960);
  canvas_->SetWorldCamera(camera);
  canvas_->UpdateRootLayout();
  // The canvas sits in front of its camera.
  ExpectNear(root_->Position().XY(), {3, -2}, "canvas centre");

  RectTransform& target = Node("Target", nullptr, {200, 300}, {100, 100});
  Vector2 screen = canvas_->WorldToScreenPoint(target.Position());
  // At half the design size one unit is half a pixel, so {200, 300} lies {100, 150} pixels from
  // the screen centre at {270, 480}.
  ExpectNear(screen, {270 + 100, 480 + 150}, "half-size screen");
  Vector2 local;
  // The offset of {10, -20} pixels doubles to {20, -40} units, measured from the target's pivot.
  // The check is fatal because the next line reads the result.
  ASSERT_TRUE(canvas_->ScreenPointToLocalPointInRectangle(target, screen + Vector2{10, -20}, local));
  ExpectNear(local, {20, -40}, "local point in design units");
  // The target reaches 50 units from its centre, which is 25 pixels here, so 24 falls inside and
  // 26 outside.
  EXPECT_TRUE(canvas_->RectangleContainsScreenPoint(target, screen + Vector2{24, 24}));
  EXPECT_FALSE(canvas_->RectangleContainsScreenPoint(target, screen + Vector2{26, 0}));
  Vector3 world = camera->ScreenToWorldPoint({0, 0, 10});
  // The view spans 1080 x 1920 units, or 10.8 x 19.2 in the world, so its corner lies 5.4 and 9.6
  // from the camera.
  ExpectNear(world.XY(), {3 - 5.4f, -2 - 9.6f}, "screen corner in world");
}

// This relies on the screen being 1080 x 1920 when the test starts, although other tests resize
// the same shared Screen.
TEST_F(LayoutTest, SafeAreaIsTheWholeScreenUntilSet) {
  engine::Screen& screen = engine::Screen::Get();
  EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 1080, 1920}));
  screen.SetSafeArea(Rect{0, 0, 1080, 1855});
  EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 1080, 1855}));
  // An empty optional removes the override, and the area follows the screen again.
  screen.SetSafeArea(std::nullopt);
  EXPECT_EQ(screen.SafeArea().height, 1920);
}

}  // namespace
