// The page-curl book on the manual clock: turning by the auto-flipper and by release, the corner's
// reach, a rotated book, the fade-out and the release tween's steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_fixture.h"
#include "ui/widgets/book.h"

namespace {

using engine::Vector2;
using testing_support::UiTest;

// Builds a page-curl book out of plain nodes and drives it on the manual clock, either by dragging
// and releasing a corner or through the auto-flipper. Build comes first in each test, because the
// book pointer is null until then and AddFlipper attaches to that book. A finished turn shows in
// three places that the tests read together: the flip counter fed by OnFlip, currentPage, which
// moves by two, and the sprites and active flags of the page images.
class BookTest : public UiTest {
 protected:
  // Equal minimum and maximum anchors keep the page at its own 400 x 500 size. With the pivot at
  // its lower left, anchor x 0 puts it on the left half of the 800 wide panel and 0.5 on the right
  // half.
  engine::Image& Page(const char* name, engine::RectTransform* parent, Vector2 anchor, bool mask = false) {
    engine::Image& image = ImageNode(name, parent, {0, 0}, {400, 500});
    image.GetRectTransform()->SetAnchorMin(anchor);
    image.GetRectTransform()->SetAnchorMax(anchor);
    image.GetRectTransform()->SetPivot({0, 0});
    // The mask clips its children to the page's shape without drawing that shape itself.
    if (mask) image.gameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    image.gameObject().AddComponent<engine::CanvasGroup>();
    return image;
  }
  // The rotation is in degrees and turns the whole holder, so the panel and pages inherit it. A
  // second call replaces the book pointer but keeps counting in the same flips.
  Book* Build(int pages, float rotation = 0) {
    engine::RectTransform& holder = Node("Book", nullptr, {0, 0}, {800, 500});
    holder.SetLocalRotation(rotation);
    // The holder stays inactive while the references are filled in, so the book does not become
    // active with null pages.
    holder.gameObject().SetActive(false);
    engine::RectTransform& panel = Node("Panel", &holder, {0, 0}, {800, 500});
    book = holder.gameObject().AddComponent<Book>();
    book->BookPanel = &panel;
    book->LeftNext = &Page("LeftNext", &panel, {0, 0});
    book->RightNext = &Page("RightNext", &panel, {0.5f, 0});
    book->NextPageClip = &Page("NextPageClip", &panel, {0.5f, 0}, true);
    book->ClippingPlane = &Page("ClippingPlane", &panel, {0.5f, 0}, true);
    book->Left = &Page("Left", &panel, {0.5f, 0});
    book->Right = &Page("Right", &panel, {0.5f, 0});
    book->Shadow = &Page("Shadow", &panel, {0.5f, 0});
    book->ShadowLTR = &Page("ShadowLTR", &panel, {0.5f, 0});
    book->background = std::make_shared<engine::Sprite>();
    // Each page gets its own sprite object, so comparing pointers is enough to tell which page an
    // image shows.
    for (int i = 0; i < pages; ++i) {
      book->bookPages.push_back(std::make_shared<engine::Sprite>());
      book->bookPages.back()->name = "page" + std::to_string(i);
    }
    book->OnFlip.Subscribe([this] { ++flips; });
    holder.gameObject().SetActive(true);
    Frames(1);
    return book;
  }
  AutoFlip* AddFlipper() {
    engine::GameObject& o = book->gameObject();
    // Switching the object off first lets AutoStartFlip be cleared before the flipper becomes
    // active; otherwise a turn could begin before the test asks for one.
    o.SetActive(false);
    auto* flipper = o.AddComponent<AutoFlip>();
    flipper->AutoStartFlip = false;
    o.SetActive(true);
    Frames(1);
    return flipper;
  }
  // Brings an angle into the range above -180 up to and including 180, so that angles a full turn
  // apart compare equal: 270 gives -90, -270 gives 90, and -180 gives 180.
  static float Normalised(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
  }
  Book* book = nullptr;
  int flips = 0;
};

// With currentPage 0 the right side shows page 0 and the left has no page before it, so it falls
// back to the background. The turn still advances by two, to 2, although one page exists.
TEST_F(BookTest, OnePageCalendarTurn) {
  Build(1);
  EXPECT_EQ(book->RightNext->GetSprite(), book->bookPages[0]);
  EXPECT_EQ(book->LeftNext->GetSprite(), book->background);
  AutoFlip* flipper = AddFlipper();
  flipper->FlipRightPage();
  EXPECT_EQ(book->Left->GetSprite(), book->bookPages[0]);
  EXPECT_EQ(book->Right->GetSprite(), book->background);
  EXPECT_EQ(book->RightNext->GetSprite(), book->background);
  Eng().StepSeconds(1.5);
  EXPECT_EQ(flips, 1);
  EXPECT_EQ(book->currentPage, 2);
  EXPECT_EQ(book->LeftNext->GetSprite(), book->background);
  EXPECT_EQ(book->RightNext->GetSprite(), book->background);
  EXPECT_FALSE(book->Left->gameObject().ActiveSelf());
  flipper->FlipRightPage();  // nothing left to turn
  EXPECT_FALSE(flipper->isFlipping);
  // Setting the page back by hand makes a turn possible again, which shows that the refused flip
  // left the flipper usable.
  book->currentPage = 0;
  flipper->FlipRightPage();
  EXPECT_TRUE(flipper->isFlipping);
}

// The second call arrives while the first turn is running and must be ignored; two turns would
// leave flips at 2. At currentPage 2 the open pair is page 1 on the left and page 2 on the right.
TEST_F(BookTest, AutoFlipTwiceStartsOneTurn) {
  Build(4);
  AutoFlip* flipper = AddFlipper();
  flipper->FlipRightPage();
  flipper->FlipRightPage();
  Eng().StepSeconds(2);
  EXPECT_EQ(flips, 1);
  EXPECT_EQ(book->currentPage, 2);
  EXPECT_EQ(book->LeftNext->GetSprite(), book->bookPages[1]);
  EXPECT_EQ(book->RightNext->GetSprite(), book->bookPages[2]);
  flipper->FlipLeftPage();
  Eng().StepSeconds(2);
  EXPECT_EQ(book->currentPage, 0);
}

TEST_F(BookTest, CornerStaysWithinBothRadii) {
  Build(2);
  // The first three points lie far outside the 800 x 500 book and must be pulled in; the small
  // tolerance allows for float rounding at the limit.
  for (Vector2 far : {Vector2{2000, 900}, Vector2{-3000, -3000}, Vector2{0, 5000}, Vector2{100, -100}}) {
    Vector2 c = book->Calc_C_Position(far);
    EXPECT_LE(Vector2::Distance(c, book->BindingBottom()), book->Radius1() + 1e-3f);
    EXPECT_LE(Vector2::Distance(c, book->BindingTop()), book->Radius2() + 1e-3f);
  }
  EXPECT_EQ(book->Calc_C_Position({100, -100}), (Vector2{100, -100}));  // within reach: the point itself
}

TEST_F(BookTest, ReleaseNearTheRightCornerTurnsBack) {
  Build(4);
  // This point is 60 left of and 40 above the right corner, far nearer to it than to the left one,
  // so the release undoes the turn: no flip is counted and both moving pages are hidden.
  book->DragRightPageToPoint(book->EndBottomRight() + Vector2{-60, 40});
  EXPECT_TRUE(book->IsDragging());
  book->ReleasePage();
  Eng().StepSeconds(0.2);
  EXPECT_EQ(flips, 0);
  EXPECT_EQ(book->currentPage, 0);
  EXPECT_FALSE(book->IsDragging());
  EXPECT_FALSE(book->Left->gameObject().ActiveSelf());
  EXPECT_FALSE(book->Right->gameObject().ActiveSelf());
  EXPECT_EQ(book->RightNext->GetSprite(), book->bookPages[0]);
  EXPECT_EQ(book->RightNext->gameObject().Parent(), &book->BookPanel->gameObject());
}

TEST_F(BookTest, ForwardTweenTakesSixStepsThenFlips) {
  Build(4);
  book->DragRightPageToPoint({-150, -100});
  Vector2 from = book->Follow();
  book->ReleasePage();  // nearer the left corner: forward
  // The distance left at the release is split into six equal steps. If 60 units remained, each
  // would be 10, and the last layout would stand at 50, because the sixth step completes the turn
  // instead of laying out the page.
  Vector2 step = (book->EndBottomLeft() - from) / 6;
  // The clock has not moved since the release, so the first step has to be taken inside
  // ReleasePage.
  EXPECT_NEAR(book->Follow().x, from.x + step.x, 1e-3f);
  EXPECT_NEAR(book->Follow().y, from.y + step.y, 1e-3f);
  Eng().StepSeconds(0.1);
  EXPECT_EQ(flips, 0);
  Eng().StepSeconds(0.1);
  EXPECT_EQ(flips, 1);
  EXPECT_NEAR(book->Follow().x, from.x + 5 * step.x, 1e-3f);  // five layouts, the sixth is the flip
  EXPECT_EQ(book->currentPage, 2);
}

TEST_F(BookTest, RotatedBookCarriesItsRotationInEveryAngle) {
  Build(4);
  Vector2 point{150, -120};
  book->DragRightPageToPoint(point);
  float clip = book->ClippingPlane->transform().Rotation(), flap = book->Right->transform().Rotation();
  Vector2 corner = book->Corner();
  // The old book goes before another is built, and the frame lets the removal finish. The pointer
  // must not be used until Build sets it again.
  engine::Destroy(&book->gameObject());
  Frames(1);
  Build(4, 90);
  book->DragRightPageToPoint(point);
  // Subtracting the unrotated angle leaves the holder's share, and normalising it accepts -270 as
  // the same 90.
  EXPECT_NEAR(Normalised(book->ClippingPlane->transform().Rotation() - clip), 90, 1e-2f);
  EXPECT_NEAR(Normalised(book->Right->transform().Rotation() - flap), 90, 1e-2f);
  EXPECT_NEAR(book->Corner().x, corner.x, 1e-2f);  // the same turn in the book's own frame
  EXPECT_NEAR(book->Corner().y, corner.y, 1e-2f);
}

TEST_F(BookTest, FadeOutFollowsTheFlapAngle) {
  Build(4);
  book->FlippedFadeout = true;
  auto* flapGroup = book->Right->GetComponent<engine::CanvasGroup>();
  for (Vector2 p : {Vector2{300, -200}, Vector2{100, 50}, Vector2{-300, -240}}) {
    book->DragRightPageToPoint(p);
    float theta = Normalised(book->Right->transform().Rotation());
    // The right flap's alpha grows with its angle and is full from 90 degrees on: 45 gives 0.5 and
    // 135 gives 1.
    EXPECT_NEAR(flapGroup->Alpha(), std::min(1.f, std::fabs(theta) / 90), 1e-4f) << p.x;
  }
  // The last drag ended at x -300, on the left side, so this release completes the turn.
  book->ReleasePage();
  Eng().StepSeconds(0.3);
  EXPECT_EQ(flapGroup->Alpha(), 0);  // stays invisible after the turn
  EXPECT_EQ(book->LeftNext->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
  auto* leftGroup = book->Left->GetComponent<engine::CanvasGroup>();
  book->DragLeftPageToPoint({-200, -150});
  // The left flap is measured half a turn round: a rotation of 150 becomes 330, normalised to -30,
  // which gives an alpha of 1 - 30 / 180, about 0.83.
  float theta = Normalised(book->Left->transform().Rotation() + 180);
  EXPECT_NEAR(leftGroup->Alpha(), std::clamp(1 - std::fabs(theta) / 180, 0.f, 1.f), 1e-4f);
}

}  // namespace
