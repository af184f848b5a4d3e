// Page dots, page icons, the carousel, the recycling list, the extended layout groups and the queued
// progress bar.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "ui/widgets/layout_widgets.h"
#include "ui/widgets/page_widgets.h"
#include "ui/widgets/progress_bars.h"
#include "ui/widgets/scroll_rect_loop.h"

namespace {

using engine::Input;
using engine::RectTransform;
using engine::Vector2;
using testing_support::UiTest;

// Builds small interface trees in code and checks how paging, list, layout and progress components
// change them. The four fixtures share one pattern: nodes are made first, the component is given
// its references, and then frames, seconds or simulated drags move it on. Where a component has an
// Init, it is called before paging or scrolling is expected to work. The checks read child counts,
// active flags, positions and fill amounts rather than rendered pixels.
class PagesTest : public UiTest {
 protected:
  // The children are looked up by the names "on" and "off", and one of the pair is shown depending
  // on whether the dot's page is the current one.
  RectTransform& Dot(RectTransform& parent, float size) {
    RectTransform& dot = Node("Dot", &parent, {0, 0}, {size, size});
    Node("on", &dot, {0, 0}, {size, size});
    Node("off", &dot, {0, 0}, {size, size});
    return dot;
  }
};

TEST_F(PagesTest, DotsShrinkToFitAndMarkOnePage) {
  RectTransform& row = Node("Dots", nullptr, {0, 0}, {200, 50});
  RectTransform& dot = Dot(row, 50);
  auto* dots = row.gameObject().AddComponent<ScrollDotsView>();
  // Five dots share a row 200 wide, so each may be 200 / 5 = 40 and the 50 wide dot shrinks to
  // fit. The original counts as one of the five, so four copies are added.
  dots->Init(5, true);
  EXPECT_EQ(row.gameObject().ChildCount(), 5);
  EXPECT_EQ(dot.SizeDelta(), (Vector2{40, 40}));
  dots->ScrollTo(2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(row.gameObject().Child(i)->FindChild("on")->ActiveSelf(), i == 2);
    EXPECT_EQ(row.gameObject().Child(i)->FindChild("off")->ActiveSelf(), i != 2);
  }
  dots->ScrollTo(9);  // an unknown page leaves every dot off
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(row.gameObject().Child(i)->FindChild("on")->ActiveSelf());
  dots->Clear();
  // The copies are gone after a frame, and the original dot stays as the template for the next
  // Init.
  Frames(1);
  EXPECT_EQ(row.gameObject().ChildCount(), 1);
  dots->Init(1, true);
  EXPECT_EQ(row.gameObject().ChildCount(), 1);
  dots->count = 4;  // more than exist: only the dots that exist are walked
  dots->ScrollTo(0);
  EXPECT_TRUE(dot.gameObject().FindChild("on")->ActiveSelf());
}

TEST_F(PagesTest, IndicatorHidesAndShowsIconsWithoutNewCopies) {
  RectTransform& row = Node("Icons", nullptr, {0, 0}, {400, 50});
  row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  engine::Image& icon = ImageNode("Icon", &row, {0, 0}, {30, 30});
  auto on = std::make_shared<engine::Sprite>(), off = std::make_shared<engine::Sprite>();
  // The row is inactive until the icon and both sprites are set, so the indicator does not become
  // active without them.
  row.gameObject().SetActive(false);
  auto* indicator = row.gameObject().AddComponent<VPageIndicator>();
  indicator->_icon = &icon;
  indicator->_enableSprite = on;
  indicator->_disableSprite = off;
  row.gameObject().SetActive(true);
  indicator->SetCount(5);
  EXPECT_EQ(row.gameObject().ChildCount(), 5);
  // Lowering the count hides the last icons instead of destroying them. Raising it to 5 again
  // shows the same ones, so the child count never goes past 5.
  indicator->SetCount(3);
  EXPECT_FALSE(row.gameObject().Child(3)->ActiveSelf());
  EXPECT_FALSE(row.gameObject().Child(4)->ActiveSelf());
  EXPECT_TRUE(row.gameObject().Child(2)->ActiveSelf());
  indicator->SetCount(5);
  EXPECT_EQ(row.gameObject().ChildCount(), 5);
  EXPECT_TRUE(row.gameObject().Child(4)->ActiveSelf());
  indicator->SetIndex(2);
  EXPECT_EQ(indicator->Icons()[2]->GetSprite(), on);
  EXPECT_EQ(indicator->Icons()[0]->GetSprite(), off);
  indicator->SetIndex(7);  // outside: nothing changes
  indicator->SetIndex(-1);
  EXPECT_EQ(indicator->index(), 2);
  EXPECT_EQ(indicator->Icons()[2]->GetSprite(), on);
}

// Sets up a carousel in an 800 wide view. Build makes the nodes but does not call Init, so a test
// chooses when paging starts and which pages take part.
class CarouselTest : public UiTest {
 protected:
  // Pages and dots are counted separately, so a test can give the carousel more or fewer dots than
  // pages.
  void Build(int pages, int dotCount) {
    RectTransform& view = Node("Carousel", nullptr, {0, 0}, {800, 400});
    view.gameObject().AddComponent<engine::Image>();
    content = &Node("Content", &view, {0, 0}, {800, 400});
    carousel = view.gameObject().AddComponent<SwitchViewAnimation>();
    carousel->content = content;
    for (int i = 0; i < pages; ++i) carousel->contentTrans.push_back(&Node("Page", content, {0, 0}, {800, 400}));
    for (int i = 0; i < dotCount; ++i) {
      RectTransform& dot = Node("Dot", &view, {0, -250}, {20, 20});
      Node("yes", &dot, {0, 0}, {20, 20});
      carousel->dianArray.push_back(&dot.gameObject());
    }
    Frames(1);
  }
  // The swipe is measured from where the drag begins (past the event system's 10 px threshold).
  void Swipe(float dx) {
    // The drag first moves 12 pixels in the swipe's direction to get past the threshold, then dx
    // more. Swipe(-21) visits 0, -12 and -33, so the measured distance is exactly -21.
    float start = dx < 0 ? -12.f : 12.f;
    Input::Get().Drag({Screen(0, 0), Screen(start, 0), Screen(start + dx, 0)});
    Frames(5);
  }
  RectTransform* content = nullptr;
  SwitchViewAnimation* carousel = nullptr;
};

TEST_F(CarouselTest, OnePageShowsNoDotsAndNeverMoves) {
  Build(1, 3);
  carousel->Init({true});
  for (auto& d : carousel->dianArray) EXPECT_FALSE(d->ActiveSelf());
  Swipe(-300);
  // Six seconds is longer than the five after which a carousel with more pages turns by itself.
  engine::Engine::Current().StepSeconds(6);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  EXPECT_EQ(carousel->PositionIndex(), 0);
}

TEST_F(CarouselTest, ThreePagesSwipeThresholdAndWrap) {
  Build(3, 3);
  carousel->Init({true, true, true});
  // A swipe of 20 is still too short and one of 21 turns the page, so the threshold itself does
  // not count.
  Swipe(20);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  Swipe(-21);
  EXPECT_EQ(carousel->CurrentIndex(), 1);
  EXPECT_TRUE(carousel->dianArray[1]->FindChild("yes")->ActiveSelf());
  EXPECT_FALSE(carousel->dianArray[0]->FindChild("yes")->ActiveSelf());
  Swipe(-40);
  EXPECT_EQ(carousel->CurrentIndex(), 2);
  Swipe(-40);  // from the last page, left shows page 0 to the right of it
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  // The position keeps counting past the last page while the index wraps: position 3 is page 3 % 3
  // = 0. That page is moved to 3 * 800 = 2400, and the content slides to -2400 to show it.
  EXPECT_EQ(carousel->PositionIndex(), 3);
  EXPECT_FLOAT_EQ(carousel->contentTrans[0]->AnchoredPosition().x, 2400);
  // One second lets the slide finish and stays well short of the automatic turn.
  engine::Engine::Current().StepSeconds(1);
  EXPECT_FLOAT_EQ(content->LocalPosition().x, -2400);
  Swipe(300);
  EXPECT_EQ(carousel->CurrentIndex(), 2);
}

TEST_F(CarouselTest, TurnsByItselfEveryFiveSecondsAndCarouselWithoutInitStaysStill) {
  Build(2, 1);  // fewer dots than pages
  engine::Engine::Current().StepSeconds(6);
  EXPECT_EQ(carousel->PageCount(), 0);
  // The flags choose which pages take part. The second page is switched off and the third flag has
  // no page, which leaves one.
  carousel->Init({true, false, true});
  EXPECT_EQ(carousel->PageCount(), 1);
  carousel->Init({true, true});
  // Init starts the five second wait afresh: nothing has moved after 4.9 seconds, and the page has
  // turned by 5.1.
  engine::Engine::Current().StepSeconds(4.9);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  engine::Engine::Current().StepSeconds(0.2);
  EXPECT_EQ(carousel->CurrentIndex(), 1);
}

// Provides a vertical list whose viewport is 1000 high with rows of 100, so ten rows fill it
// exactly. Init is left to the tests.
class ListTest : public UiTest {
 protected:
  ListTest() {
    RectTransform& view = Node("List", nullptr, {0, 0}, {600, 1000});
    view.gameObject().AddComponent<engine::Image>();
    scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    // The content starts with no height, because the list sets it from the number of rows.
    RectTransform& content = Node("Content", &view, {0, 0}, {600, 0});
    scroll->SetContent(&content);
    row = &Node("Row", &content, {0, 0}, {600, 100});
    row->gameObject().AddComponent<engine::Text>();
    loop = view.gameObject().AddComponent<VScrollRectLoop>();
  }
  engine::ScrollRect* scroll = nullptr;
  RectTransform* row = nullptr;
  VScrollRectLoop* loop = nullptr;
};

// Ten views are enough for the 1000 high viewport, while the content is as high as all the rows
// together: 1000 * 100 = 100000. Rows 0 to 9 have a holder and row 10 has none.
TEST_F(ListTest, ThousandRowsMakeViewsOnlyForTheVisibleOnes) {
  std::vector<int> filled;
  loop->Init(1000, row, nullptr, [&](VItemViewsHolder& h) {
    filled.push_back(h.ItemIndex);
    h.root->GetComponent<engine::Text>()->SetText("row " + std::to_string(h.ItemIndex));
  });
  EXPECT_EQ(loop->adapter->VisibleCount(), 10);
  EXPECT_EQ(loop->adapter->CreatedHolderCount(), 10);
  EXPECT_FLOAT_EQ(scroll->Content()->Size().y, 100000);
  ASSERT_NE(loop->GetItemViewsHolder(9), nullptr);
  EXPECT_EQ(loop->GetItemViewsHolder(10), nullptr);

  loop->ScrollTo(500, true);  // row 500's centre at the viewport's centre
  Frames(1);
  // The row's top is at 500 * 100, its centre is 50 lower, and half the viewport is 500, giving
  // 49550.
  EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 500 * 100 + 50 - 500);
  ASSERT_NE(loop->GetItemViewsHolder(500), nullptr);
  EXPECT_EQ(loop->GetItemViewsHolder(500)->root->GetComponent<engine::Text>()->GetText(), "row 500");
  // At 49550 the viewport cuts through rows 495 and 505, so eleven rows are partly or fully
  // visible, one more than at the top.
  EXPECT_LE(loop->adapter->CreatedHolderCount(), 11);  // recycled, not made anew

  loop->ScrollTo(2000, true);  // outside the list: nothing
  loop->ScrollTo(-1, false);
  EXPECT_FALSE(loop->adapter->IsScrollingTo());
  // The false flag asks for an animated scroll: it is still on its way after 0.5 seconds and has
  // arrived by 1.1.
  loop->ScrollTo(0, false);
  engine::Engine::Current().StepSeconds(0.5);
  EXPECT_GT(scroll->Content()->AnchoredPosition().y, 0);
  engine::Engine::Current().StepSeconds(0.6);
  EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 0);
  loop->Refresh(3);
  EXPECT_EQ(loop->adapter->VisibleCount(), 3);
}

// A null template is reported in the log and does not stop Init, so later code can still reach the
// adapter.
TEST_F(ListTest, MissingTemplateIsLoggedAndTheAdapterStillMade) {
  loop->Init(5, nullptr);
  EXPECT_TRUE(log_.Contains("must have a template"));
  EXPECT_NE(loop->adapter, nullptr);
}

class LayoutHelpersTest : public UiTest {};

// A child is laid out if it is active, whatever its ignorer says. An inactive child is laid out
// when includeDeactive is set and it does not ask to be ignored. So the count goes from A and C,
// to all three, and back to A and C once B asks.
TEST_F(LayoutHelpersTest, InactiveChildrenAndIgnorers) {
  RectTransform& row = Node("Row", nullptr, {0, 0}, {600, 100});
  auto* group = row.gameObject().AddComponent<ExHorizontalLayoutGroup>();
  RectTransform& a = Node("A", &row, {0, 0}, {100, 50});
  RectTransform& b = Node("B", &row, {0, 0}, {100, 50});
  RectTransform& c = Node("C", &row, {0, 0}, {100, 50});
  b.gameObject().SetActive(false);
  c.gameObject().AddComponent<LayoutIgnorer>()->_ignoreLayout = true;  // active: still laid out
  EXPECT_EQ(group->RectChildren().size(), 2u);
  group->includeDeactive = true;
  EXPECT_EQ(group->RectChildren().size(), 3u);
  b.gameObject().AddComponent<LayoutIgnorer>()->_ignoreLayout = true;  // inactive and asking: skipped
  std::vector<RectTransform*> kids = group->RectChildren();
  EXPECT_EQ(kids, (std::vector<RectTransform*>{&a, &c}));

  a.SetAnchoredPosition({0, 17});
  // With the y axis switched off, the rebuild must leave A's y of 17 and its height of 50 alone
  // and still place the children along x.
  group->calcYAxis = false;
  group->ForceRebuild();
  EXPECT_FLOAT_EQ(a.LocalPosition().y, 17);
  EXPECT_FLOAT_EQ(a.Size().y, 50);
  // C starts right after the 100 wide A, so the skipped B leaves no gap.
  EXPECT_FLOAT_EQ(c.LocalPosition().x - a.LocalPosition().x, 100);
}

// The computed height is the tallest child plus the top and bottom padding, not the sum of the
// column: 80 + 10 + 6 = 96, or 136 once the inactive 120 high child counts. The side padding of 3
// plays no part.
TEST_F(LayoutHelpersTest, ColumnHeightInputIsTheTallestChildOnlyWhenAsked) {
  struct Case {
    const char* what;
    bool calcAlongAxis;
    bool includeDeactive;
    float preferredHeight;
  } cases[] = {
      {"not asked: nothing computed", false, false, 0},
      {"the tallest active child and padding", true, false, 80 + 10 + 6},
      {"the inactive one counts when included", true, true, 120 + 10 + 6},
  };
  for (const Case& c : cases) {
    RectTransform& column = Node("Column", nullptr, {0, 0}, {200, 400});
    auto* group = column.gameObject().AddComponent<ExVerticalLayoutGroup>();
    group->Padding() = {.left = 3, .right = 3, .top = 10, .bottom = 6};
    group->calcAlongAxis = c.calcAlongAxis;
    group->includeDeactive = c.includeDeactive;
    Node("A", &column, {0, 0}, {100, 50});
    Node("B", &column, {0, 0}, {100, 80});
    Node("C", &column, {0, 0}, {100, 120}).gameObject().SetActive(false);
    group->ForceRebuild();
    EXPECT_FLOAT_EQ(group->PreferredHeight(), c.preferredHeight) << c.what;
  }
}

TEST_F(LayoutHelpersTest, SyncHeightKeepsItsOwnWidth) {
  RectTransform& target = Node("Target", nullptr, {0, 0}, {300, 700});
  RectTransform& own = Node("Own", nullptr, {0, 0}, {120, 40});
  // The type and the target are set before the component becomes active, so the first sync already
  // uses them.
  own.gameObject().SetActive(false);
  auto* sync = own.gameObject().AddComponent<VSyncRectTranSize>();
  sync->type = VSyncRectTranSize::Type::Height;
  sync->target = &target;
  own.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(own.SizeDelta(), (Vector2{120, 700}));
}

TEST_F(LayoutHelpersTest, ProgressQueueRunsTargetsInTurn) {
  engine::Image& bar = ImageNode("Bar", nullptr, {0, 0}, {400, 40});
  bar.SetType(engine::Image::Type::Filled);
  bar.SetFillAmount(0);
  auto* progress = bar.gameObject().AddComponent<SliceProgressBar>();
  // The negative duration selects the default time, which for this bar is half a second.
  progress->SetProgress(0.5f, -1);
  progress->SetProgress(0.5f, -1);  // same as the head: not queued
  EXPECT_EQ(progress->targetProgress.size(), 1u);
  Frames(16);  // 0.25 s
  progress->SetProgress(0.8f, 0.25f);
  // The running target stays at the head of the queue until it is reached, so the new one waits
  // behind it and the fill is still below 0.5.
  EXPECT_EQ(progress->targetProgress.size(), 2u);
  EXPECT_GT(bar.FillAmount(), 0.1f);
  EXPECT_LT(bar.FillAmount(), 0.5f);
  Frames(17);  // the first ends at 0.5 s
  EXPECT_EQ(progress->targetProgress.size(), 1u);
  // The second target runs for its own 0.25 seconds once the first is done, after which the queue
  // is empty.
  Frames(17);
  EXPECT_TRUE(progress->targetProgress.empty());
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.8f);

  engine::Image& plain = ImageNode("Plain", nullptr, {0, 0}, {10, 10});
  auto* stuck = plain.gameObject().AddComponent<SliceProgressBar>();
  stuck->SetProgress(0.3f, 0.1f);
  Frames(20);
  EXPECT_EQ(stuck->targetProgress.size(), 1u);  // neither filled nor sliced: keeps its queue
}

// The image is checked for null first and for the filled type second. Each failure is logged and
// the call goes no further, so one component can be taken through both and then to success.
TEST_F(LayoutHelpersTest, ImageProgressRejectsMissingAndUnfilledImages) {
  auto* p = Node("P", nullptr, {0, 0}, {10, 10}).gameObject().AddComponent<ImageProgress>();
  p->OnProgress(0.5f);
  EXPECT_TRUE(log_.Contains("[ImageProgress]image == null"));
  engine::Image& image = ImageNode("I", nullptr, {0, 0}, {10, 10});
  p->progressImg = &image;
  p->OnProgress(0.5f);
  EXPECT_TRUE(log_.Contains("[ImageProgress]image type != Image.Type.Filled"));
  image.SetType(engine::Image::Type::Filled);
  p->OnProgress(0.25f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
}

}  // namespace
