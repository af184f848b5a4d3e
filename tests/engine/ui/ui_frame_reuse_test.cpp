// A frame where nothing changed lays out nothing and keeps its draw list; every change that can alter
// the picture must be seen. Each case changes one thing between frames, and what the frame drew (and
// the list it kept) must equal a picture and a list built afresh from the scene as it now is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_frame.h"
#include "engine/world/frame_renderer.h"

namespace {

using engine::Color;
using engine::UiFrame;

// Builds a small UI scene, runs engine frames into one offscreen picture, changes one thing, and
// compares the frame's kept draw list and pixels with ones made anew. SetUp lets the scene settle
// first, so a stale result after a change can only come from that change going unseen. The row in
// kChanges supplies the edit, and ExpectFrameMatchesFresh does the comparing for both tests. The
// pictures are a fifth of the 1080 x 1920 design screen each way (1080 / 5 = 216, 1920 / 5 = 384),
// which keeps its proportions.
constexpr int kWidth = 216, kHeight = 384;

// Handles through which a change reaches the nodes built in SetUp. They own nothing, and the
// "destroyed" case destroys the object behind right, so checks that run after a change go through
// the scene and the draw lists instead.
struct Fixture {
  engine::Image* left = nullptr;
  engine::Image* right = nullptr;
  engine::Image* clipped = nullptr;
  engine::RectTransform* panel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Mask* mask = nullptr;
  engine::Canvas* overlay = nullptr;
  engine::VerticalLayoutGroup* column = nullptr;
  engine::Text* rowText = nullptr;
  engine::Text* label = nullptr;
  // Has no graphic until the "component added" case gives it an Image.
  engine::RectTransform* empty = nullptr;
};

// One edit to the settled scene. The name goes into failure messages and, with its spaces
// replaced, into the test's name, so it must be unique and hold only letters, digits, underscores
// and spaces.
struct Change {
  const char* name;
  std::function<void(Fixture&)> apply;
};
// GoogleTest finds this by argument-dependent lookup; without it, a parameter of this type would
// be printed as raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class UiFrameReuseTest : public testing_support::UiTest {
 protected:
  UiFrameReuseTest() : target_(kWidth, kHeight), fresh_(kWidth, kHeight) {}

  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no comparison runs on an
    // unusable renderer.
    ASSERT_TRUE(target_.IsValid() && fresh_.IsValid());
    f_.left = &ImageNode("Left", nullptr, {-300, 500}, {300, 300}, {1, 0, 0, 1});
    f_.right = &ImageNode("Right", nullptr, {300, 500}, {300, 300}, {0, 0, 1, 1});
    f_.panel = &Node("Panel", nullptr, {0, -100}, {600, 400});
    f_.group = f_.panel->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image& maskImage = *f_.panel->gameObject().AddComponent<engine::Image>();
    maskImage.SetColor({0.2f, 0.2f, 0.2f, 1});
    f_.mask = f_.panel->gameObject().AddComponent<engine::Mask>();
    // Reaches past the mask on purpose: centred at x = 200 and 500 wide, it spans -50 to 450,
    // while the panel ends at 300. The 150 units outside are what the mask cases can reveal or
    // cut.
    f_.clipped = &ImageNode("Clipped", f_.panel, {200, 0}, {500, 200}, {0, 1, 0, 1});
    // Overlaps Left, which spans x from -450 to -150, while this spans -350 to -50 at the same
    // height. The shared 200 units give the sorting cases pixels that depend on which is drawn on
    // top.
    engine::RectTransform& overlay = Node("Overlay", nullptr, {-200, 500}, {300, 300});
    f_.overlay = overlay.gameObject().AddComponent<engine::Canvas>();
    f_.overlay->SetOverrideSorting(true);
    f_.overlay->SetSortingOrder(5);
    ImageNode("OverlayImage", &overlay, {0, 0}, {300, 300}, {1, 1, 0, 1});
    engine::RectTransform& column = Node("Column", nullptr, {0, -600}, {800, 400});
    f_.column = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    f_.column->SetChildControl(true, true);
    ImageNode("Row0", &column, {0, 0}, {400, 80}, {1, 0, 1, 1});
    engine::RectTransform& row1 = Node("Row1", &column, {0, 0}, {400, 80});
    f_.rowText = row1.gameObject().AddComponent<engine::Text>();
    f_.rowText->SetText("Row");
    f_.rowText->SetFontSize(60);
    ImageNode("Row2", &column, {0, 0}, {400, 80}, {0, 1, 1, 1});
    f_.label = Node("Label", nullptr, {0, 850}, {800, 120}).gameObject().AddComponent<engine::Text>();
    f_.label->SetText("Label");
    f_.label->SetFontSize(80);
    f_.empty = &Node("Empty", nullptr, {300, -100}, {200, 200});
    // Set before the settling frames, so that they draw into target_ and a test starts with a
    // picture and a list already in place.
    UiFrame::Get().SetTarget(&target_);
    Frames(3);  // layout groups settle
  }
  // target_ is a member and dies with the fixture, while UiFrame is reached through a static
  // accessor, so the pointer is dropped first. TearDown runs before the fixture's destructor.
  void TearDown() override { UiFrame::Get().SetTarget(nullptr); }

  // What the frame drew and kept, against the scene laid out and collected anew.
  void ExpectFrameMatchesFresh(const std::string& what) {
    // Copied before the forced layout below, so the comparison holds what the frame itself kept.
    std::vector<engine::UiDrawItem> kept = UiFrame::Get().DrawList();
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::UiDrawItem> rebuilt = engine::CollectUiDrawList(Eng().GetScene());
    // Must be fatal, since the loop indexes both lists with the same i. It leaves this function
    // only, and the pixel check is then skipped too.
    ASSERT_EQ(kept.size(), rebuilt.size()) << what;
    for (size_t i = 0; i < kept.size(); ++i) {
      const engine::UiDrawItem &a = kept[i], &b = rebuilt[i];
      // Catches changes that need not show in the picture, such as a group that stops blocking
      // raycasts. Order counts as well: items are compared position by position.
      EXPECT_TRUE(a.graphic == b.graphic && a.canvas == b.canvas && a.alpha == b.alpha && a.clip == b.clip &&
                  a.clipPolygon == b.clipPolygon && a.drawn == b.drawn && a.receivesRaycasts == b.receivesRaycasts &&
                  a.interactable == b.interactable)
          << what << ": item " << i << " (" << a.graphic->gameObject().Path() << ")";
    }
    // Catches what the item fields above do not carry, such as a colour. Only fresh_ is drawn
    // here; target_ must still hold the picture from the last step.
    engine::FrameRenderer::RenderFrame(Eng().GetScene(), rebuilt, fresh_);
    int differing = 0;
    // Each unequal pixel adds 1, so a bad picture gives one failure with a total instead of up to
    // 216 * 384 = 82944 separate ones.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) differing += target_.PixelAt(x, y) != fresh_.PixelAt(x, y);
    EXPECT_EQ(differing, 0) << what << ": pixels differ from a fresh picture";
  }

  Fixture f_;
  engine::OffscreenRenderer target_;
  // Must have the same size as target_, because pixels are compared at equal coordinates.
  engine::OffscreenRenderer fresh_;
};

// Both baselines are read after SetUp's frames, so its builds do not count. The revision check
// fails if layout keeps marking the scene as changed while nothing moves, and the final comparison
// shows that the reused list is also still correct.
TEST_F(UiFrameReuseTest, AFrameWithNothingChangedBuildsNoList) {
  const int64_t before = UiFrame::Get().BuildCount();
  const uint64_t revision = Eng().GetScene().Revision();
  Frames(5);
  EXPECT_EQ(UiFrame::Get().BuildCount(), before);
  EXPECT_EQ(Eng().GetScene().Revision(), revision) << "layout groups and root layouts settle";
  ExpectFrameMatchesFresh("nothing changed");
}

// Each row runs as its own test on a newly built scene, so edits do not add up and their order
// does not matter. A new row should set a value that differs from the one SetUp leaves; otherwise
// the comparison passes without testing anything.
const Change kChanges[] = {
    {"anchored position", [](Fixture& f) { f.left->GetRectTransform()->SetAnchoredPosition({-300, 0}); }},
    {"size delta", [](Fixture& f) { f.left->GetRectTransform()->SetSizeDelta({100, 500}); }},
    {"anchors", [](Fixture& f) {
       f.left->GetRectTransform()->SetAnchorMin({0, 0});
       f.left->GetRectTransform()->SetAnchorMax({0.2f, 0.2f});
     }},
    {"pivot", [](Fixture& f) { f.left->GetRectTransform()->SetPivot({0, 0}); }},
    {"offsets", [](Fixture& f) { f.left->GetRectTransform()->SetOffsetMax({100, 600}); }},
    {"size with anchors", [](Fixture& f) { f.left->GetRectTransform()->SetSizeWithCurrentAnchors(true, 40); }},
    {"local position", [](Fixture& f) { f.left->transform().SetLocalPosition({0, 0, 0}); }},
    {"scale", [](Fixture& f) { f.left->transform().SetLocalScale({0.3f, 1, 1}); }},
    {"rotation", [](Fixture& f) { f.left->transform().SetLocalRotation(30); }},
    {"mask moves", [](Fixture& f) { f.panel->SetAnchoredPosition({-200, -300}); }},
    {"mask rotates", [](Fixture& f) { f.panel->transform().SetLocalRotation(20); }},
    {"mask graphic hidden", [](Fixture& f) { f.mask->SetShowMaskGraphic(false); }},
    {"mask disabled", [](Fixture& f) { f.mask->SetEnabled(false); }},
    {"group alpha", [](Fixture& f) { f.group->SetAlpha(0.3f); }},
    {"group blocks raycasts", [](Fixture& f) { f.group->SetBlocksRaycasts(false); }},
    {"group not interactable", [](Fixture& f) { f.group->SetInteractable(false); }},
    {"deactivated", [](Fixture& f) { f.right->gameObject().SetActive(false); }},
    {"parent deactivated", [](Fixture& f) { f.panel->gameObject().SetActive(false); }},
    {"graphic disabled", [](Fixture& f) { f.right->SetEnabled(false); }},
    {"reparented", [](Fixture& f) { f.right->gameObject().SetParent(&f.panel->gameObject(), false); }},
    {"sibling order", [](Fixture& f) { f.left->gameObject().SetAsLastSibling(); }},
    {"sorting order", [](Fixture& f) { f.overlay->SetSortingOrder(-5); }},
    {"override sorting off", [](Fixture& f) { f.overlay->SetOverrideSorting(false); }},
    {"canvas disabled", [](Fixture& f) { f.overlay->SetEnabled(false); }},
    {"colour", [](Fixture& f) { f.right->SetColor({1, 1, 1, 1}); }},
    {"tint", [](Fixture& f) { f.right->SetTint({0.5f, 0.5f, 0.5f, 1}); }},
    {"sprite", [](Fixture& f) { f.right->SetSprite(std::string_view("Demo/Sprites/star")); }},
    {"text", [](Fixture& f) { f.label->SetText("Another label"); }},
    {"font size", [](Fixture& f) { f.label->SetFontSize(40); }},
    {"font", [](Fixture& f) { f.label->SetFont("Fonts/NunitoSans-Bold"); }},
    {"text in a layout group", [](Fixture& f) { f.rowText->SetText("A much longer row"); }},
    {"layout spacing", [](Fixture& f) { f.column->SetSpacing(40); }},
    {"layout padding", [](Fixture& f) { f.column->Padding().top = 60; }},
    {"layout child alignment", [](Fixture& f) { f.column->SetChildAlignment(engine::TextAnchor::LowerRight); }},
    {"destroyed", [](Fixture& f) { engine::Destroy(&f.right->gameObject()); }},
    {"component added", [](Fixture& f) {
       // The node has been in the scene since SetUp, so the new graphic has to be noticed without
       // any object being created.
       f.empty->gameObject().AddComponent<engine::Image>()->SetColor({1, 0.5f, 0, 1});
     }},
    {"object created", [](Fixture& f) {
       // Placed under Panel, so the new image has to appear with the panel's group and mask
       // applied to it.
       engine::RectTransform& r = engine::RectTransform::CreateObject("New", &f.panel->gameObject());
       r.SetSizeDelta({300, 300});
       r.gameObject().AddComponent<engine::Image>();
     }},
    {"screen resized", [](Fixture&) { engine::Screen::Get().SetSize(1080, 1400); }},
};

// Adds the parameter to the shared fixture, so SetUp and TearDown run anew for each row. The test
// without a parameter stays on the base class, because TEST_F cannot supply one.
class UiFrameChangeTest : public UiFrameReuseTest, public testing::WithParamInterface<Change> {};

TEST_P(UiFrameChangeTest, ShowsInTheNextFrame) {
  // Applied between frames with no explicit request to rebuild: the step itself has to notice the
  // edit.
  GetParam().apply(f_);
  Frames(2);  // wrapped text sized by its layout group settles in the second frame
  ExpectFrameMatchesFresh(GetParam().name);
}

// ValuesIn makes one test per row, so a new entry in kChanges needs no other registration.
INSTANTIATE_TEST_SUITE_P(Changes, UiFrameChangeTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) {
                           // A copy, because the row's name is a constant string and the loop
                           // edits characters in place.
                           std::string name = info.param.name;
                           // GoogleTest does not accept spaces in parameter names: "anchored
                           // position" becomes "anchored_position". Other punctuation is not
                           // replaced here.
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
