// Dialog and view bases: finding clips by name, show and hide timing, input while closing, and
// relative sorting orders of child canvases.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

class DialogBasesTest : public UiStackTest {
 protected:
  TestDialog* Load(const std::string& name) {
    auto* d = VUIManager::LoadDialogFromAsset<TestDialog>(manager_->contentTrans(), name);
    if (d) d->label = "d";
    return d;
  }
};

TEST_F(DialogBasesTest, ClipsAreFoundByTheEndingsOfTheirNames) {
  TestDialog* d = Load("UiTests/Clip_Table_Dialog");
  ASSERT_NE(d, nullptr);
  DialogViewBase* view = d->View();
  EXPECT_EQ(view->OpenAnimName(), "shop_open");
  EXPECT_FLOAT_EQ(view->OpenAnimLength(), 0.3f);
  // "popup_disappear" comes later than "shop_close" and ends in "disappear": it is the close clip, never an
  // open one; "idle" and "fly_in" match neither.
  EXPECT_EQ(view->CloseAnimName(), "popup_disappear");
  EXPECT_FLOAT_EQ(view->CloseAnimLength(), 0.6f);

  TestDialog* plain = Load("UiTests/Plain_Dialog");
  EXPECT_TRUE(plain->View()->OpenAnimName().empty());
  EXPECT_TRUE(log_.Contains("[DialogView]Plain_Dialog"));
}

TEST_F(DialogBasesTest, AShowWithAClipPlaysItNowAndOnEveryLaterShow) {
  TestDialog* d = Load("UiTests/Clip_Table_Dialog");
  bool shown = false;
  d->ShowWithAnimation([&] { shown = true; }, "fly_in");
  EXPECT_TRUE(d->IsAnimationPlaying("fly_in"));
  Seconds(0.75 - 1.0 / 64);
  EXPECT_FALSE(shown);
  Seconds(1.0 / 64);
  EXPECT_TRUE(shown);
  EXPECT_EQ(d->DisplayStatus(), 1);
  d->HideWithAnimation(nullptr, false);
  Seconds(0.6);
  EXPECT_EQ(d->DisplayStatus(), 2);
  d->ShowWithAnimation(nullptr);
  EXPECT_TRUE(d->IsAnimationPlaying("fly_in"));
  EXPECT_FLOAT_EQ(d->View()->OpenAnimLength(), 0.1f);
}

TEST_F(DialogBasesTest, AHideWithoutCloseLengthIsDoneAtOnceAndDestroysAfterTheClip) {
  TestDialog* d = Load("UiTests/Open_Only_Dialog");
  engine::Ref<TestDialog> ref(d);
  d->View()->SetCloseAnimName("fade_out");  // a clip to play, yet no close length
  d->ShowWithAnimation(nullptr);
  Seconds(0.5);
  Journal().clear();
  bool done = false;
  d->HideWithAnimation([&] { done = true; }, true);
  EXPECT_TRUE(done);
  EXPECT_EQ(Lines(), std::vector<std::string>{"d.OnDisappearFinished"});
  EXPECT_EQ(d->DisplayStatus(), 2);
  Seconds(0.375 - 1.0 / 64);
  EXPECT_TRUE(ref);
  Seconds(2.0 / 64);
  EXPECT_FALSE(ref);
}

TEST_F(DialogBasesTest, AHideOfAHiddenDialogCallsBackAtOnceWithoutAClip) {
  TestDialog* d = Load("UiTests/Timed_Dialog");
  d->ShowWithAnimation(nullptr);
  Seconds(0.5);
  d->HideWithAnimation(nullptr, false);
  Seconds(0.25);
  d->StopAllAnimation();
  bool done = false;
  d->HideWithAnimation([&] { done = true; }, false);
  EXPECT_TRUE(done);
  EXPECT_FALSE(d->IsAnimationPlaying("pop_close"));
}

TEST_F(DialogBasesTest, AClosingDialogNeverTakesInputAgain) {
  TestDialog* d = Push("UiTests/Timed_Dialog");
  d->SetTouchEnabled(false, "test");
  EXPECT_FALSE(d->GetTouchEnabled());
  d->SetTouchEnabled(true, "test");
  EXPECT_TRUE(d->GetTouchEnabled());
  manager_->PopDialog(d);
  d->SetTouchEnabled(true, "test");
  EXPECT_TRUE(d->GetTouchEnabled());  // the base counts no locks and never turns input off by itself
  d->SetTouchEnabled(false, "test");
  d->SetTouchEnabled(true, "test");
  EXPECT_FALSE(d->GetTouchEnabled());
  Journal().clear();
  d->OnBackKey();
  EXPECT_TRUE(Lines("WillPop").empty());
}

TEST_F(DialogBasesTest, ChildCanvasesKeepTheirOrderAboveTheirDialog) {
  Push();
  Push();
  TestDialog* d = Push();
  engine::Canvas* child = d->gameObject().Find("Panel/Child")->GetComponent<engine::Canvas>();
  EXPECT_EQ(child->SortingOrder(), 305);
  d->SetSortingOrder(400);
  EXPECT_EQ(child->SortingOrder(), 405);
}

}  // namespace
}  // namespace ui_testing
