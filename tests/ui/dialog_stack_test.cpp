// The dialog stack on the manual clock with fixture clips (open 0.5 s, close 0.25 s): sorting orders,
// the order of events and hooks for each kind of push and pop, clears, failures and the back key.
#include <gtest/gtest.h>

#include "ui/dialogs/declared_dialogs.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

using Strings = std::vector<std::string>;

// Each test pushes labelled dialogs and reads the journal, where a hook appears as label and hook
// name and an event as its own name and the dialog's. The clock moves only through Seconds and
// Frames, so one check can sit a frame before a clip ends and the next right on its end. Clearing
// the journal after the setup leaves just the lines of the step under test.
class DialogStackTest : public UiStackTest {};

TEST_F(DialogStackTest, OrdersFollowStackPositionsAndReSortOnceAPopEnds) {
  Push("UiTests/Timed_Dialog", "a");
  TestDialog* b = Push("UiTests/Timed_Dialog", "b");
  Push("UiTests/Timed_Dialog", "c");
  // Position n, counted from 0 at the bottom, has the order 100 x (n + 1).
  EXPECT_EQ(Orders(), (std::vector<int>{100, 200, 300}));
  manager_->PopDialog(b);
  // b leaves the list at once, but c keeps 300 while b's close clip plays. When the clip ends, c
  // is sorted again as position 1 and gets 200.
  EXPECT_EQ(Orders(), (std::vector<int>{100, 300}));
  Seconds(0.25);
  EXPECT_EQ(Orders(), (std::vector<int>{100, 200}));
  EXPECT_EQ(manager_->GetTop(0)->DialogName(), "UiTests/Timed_Dialog");
  // GetTop counts down from the top, so with two dialogs left an index of 2 is already past the
  // bottom.
  EXPECT_EQ(manager_->GetTop(2), nullptr);
  EXPECT_EQ(manager_->FindDialogIndex(b), -1);
}

TEST_F(DialogStackTest, NormalPushAndPopAnnounceAroundTheirClips) {
  int banners = 0;
  auto banner = VEventManager::Instance()->Listen<GameEvents::UpdateBannerState>([&](auto&) { ++banners; });
  TestDialog* a = Push("UiTests/Timed_Dialog", "a");
  std::vector<std::string> shown;
  TestDialog* b = manager_->PushDialog<TestDialog>("UiTests/Timed_Dialog", {}, [&](VGameDialogBase*) {
    shown.push_back("b shown");
  });
  // This push does not go through the fixture's helper, so the label is set by hand, before the
  // hooks of b that the test reads.
  b->label = "b";
  Journal().clear();
  // This is 31 of the open clip's 32 frames, so nothing may have finished yet.
  Seconds(0.5 - 1.0 / 64);
  EXPECT_TRUE(shown.empty());
  Seconds(1.0 / 64);
  // a and b were pushed in the same frame, so their clips end together and a, pushed first,
  // reports first. For each dialog the hook comes before the event.
  EXPECT_EQ(Lines(), (Strings{"a.OnAppearFinished", "PushFinish UiTests/Timed_Dialog", "b.OnAppearFinished",
                              "PushFinish UiTests/Timed_Dialog"}));
  EXPECT_EQ(shown, Strings{"b shown"});

  Journal().clear();
  bool popped = false;
  manager_->PopDialog(b, [&] { popped = true; });
  // No frame has run since the pop: the dialog below becomes the top when the close clip starts,
  // not when it ends.
  EXPECT_EQ(Lines(), (Strings{"b.OnPop", "a.OnBecomeTop", "WillPop UiTests/Timed_Dialog"}));
  int calls = 0;
  manager_->PopDialog(b, [&] { ++calls; });  // already closing: only the callback
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Lines().size(), 3u);
  Seconds(0.25);
  EXPECT_EQ(Lines(), (Strings{"b.OnPop", "a.OnBecomeTop", "WillPop UiTests/Timed_Dialog", "b.OnDisappearFinished",
                              "PopFinish UiTests/Timed_Dialog"}));
  EXPECT_TRUE(popped);
  // The stack's test dialogs replace the push and pop hooks; the base's own hooks play the view's sounds,
  // which before the audio manager's start are only named in the log.
  a->VGameDialogBase::OnPush();
  EXPECT_TRUE(log_.Contains("[UI] sound open (no audio manager yet)"));
  StartAudio();
  a->VGameDialogBase::OnPush();
  a->VGameDialogBase::OnPop();
  // One open is listed although the base's OnPush has run twice: the sound asked for before the
  // start is not played later.
  EXPECT_EQ(SoundsPlayed(), (Strings{"open", "close"}));
  EXPECT_EQ(banners, 3);  // two shows and one hide
  // The listener captures a local counter by reference, so it has to go before the test returns.
  VEventManager::Instance()->RemoveListener(banner);
}

TEST_F(DialogStackTest, AsyncPushHandsTheDialogOverAFrameAfterItJoinsTheStack) {
  TestDialog* got = nullptr;
  engine::RoutineHandle run = manager_->StartRoutine(
      manager_->PushDialogAsync<TestDialog>("UiTests/Timed_Dialog", [&](TestDialog* d) { got = d; }));
  // Starting the routine pushes nothing yet. The first frame puts the dialog on the stack and
  // sends WillPush, and the second hands it to the caller.
  EXPECT_EQ(manager_->DialogCount(), 0);
  Frames(1);
  EXPECT_EQ(manager_->DialogCount(), 1);
  EXPECT_EQ(Lines("WillPush").size(), 1u);
  EXPECT_EQ(got, nullptr);
  Frames(1);
  EXPECT_EQ(got, manager_->GetTop(0));
  EXPECT_TRUE(Lines("PushFinish").empty());  // its open clip is still playing
  Seconds(0.5);
  EXPECT_EQ(Lines("PushFinish").size(), 1u);

  // got still points to the first dialog, so without this reset the null check below could not
  // tell that the failed load handed over no dialog.
  got = nullptr;
  manager_->StartRoutine(manager_->PushDialogAsync<TestDialog>("UiTests/Missing", [&](TestDialog* d) { got = d; }));
  Frames(3);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(manager_->DialogCount(), 1);
}

TEST_F(DialogStackTest, PushOverAFadedTopShowsItAgainAfterThePop) {
  TestDialog* a = Push("UiTests/Timed_Dialog", "a");
  Seconds(0.5);
  TestDialog* b = nullptr;
  manager_->PushDialogFadePreviousDialog<TestDialog>("UiTests/Timed_Dialog", [&](TestDialog* d) {
    b = d;
    d->label = "b";
  });
  EXPECT_EQ(b, nullptr);  // waits for the top's close clip
  Seconds(0.25);
  ASSERT_NE(b, nullptr);
  // a is hidden but keeps its place below b, which is why the count is 2.
  EXPECT_EQ(a->DisplayStatus(), 2);
  EXPECT_EQ(manager_->DialogCount(), 2);
  Seconds(0.5);

  Journal().clear();
  bool done = false;
  manager_->PopDialog(b, [&] {
    done = true;
    Journal().push_back("callback");
  });
  Seconds(0.25);
  // The pop of b has finished, yet its callback waits until a has played its open clip, another
  // 0.5 s.
  EXPECT_FALSE(done);
  EXPECT_EQ(Lines("PopFinish"), Strings{"PopFinish UiTests/Timed_Dialog"});
  EXPECT_TRUE(a->IsAnimationPlaying("pop_open"));
  Seconds(0.5);
  EXPECT_TRUE(done);
  // The subtraction needs a journal of at least three lines.
  Strings tail(Journal().end() - 3, Journal().end());
  EXPECT_EQ(tail, (Strings{"PopFinish UiTests/Timed_Dialog", "a.OnAppearFinished", "callback"}));
}

TEST_F(DialogStackTest, OverlaysSendOnlyTheirPopFinishAndNeverShareAnOrder) {
  TestDialog* first = Overlay("UiTests/Plain_Dialog", "o1");
  TestDialog* second = Overlay("UiTests/Plain_Dialog", "o2");
  EXPECT_EQ(first->SortingOrder(), 10000);
  EXPECT_EQ(second->SortingOrder(), 10100);
  EXPECT_TRUE(Lines("Will").empty());
  EXPECT_TRUE(Lines("PushFinish").empty());
  manager_->PopDialog(first);
  // The plain dialog is gone after one frame, where a timed one would need its 0.25 s.
  Frames(1);
  EXPECT_EQ(Lines("PopFinish"), Strings{"PopFinish UiTests/Plain_Dialog"});
  EXPECT_TRUE(Lines("WillPop").empty());
  // 9900 + 100 x 2 is held by the second overlay: the third takes the next free step.
  TestDialog* third = Overlay("UiTests/Plain_Dialog", "o3");
  EXPECT_EQ(third->SortingOrder(), 10200);
  EXPECT_EQ(manager_->GetOverlayTop(), third);
}

TEST_F(DialogStackTest, AMissingAssetOrUnregisteredTypeChangesNothing) {
  Push("UiTests/Timed_Dialog", "a");
  Journal().clear();
  // Four ways to fail: a known type with a missing asset, a type without a name, the same type as
  // an overlay, and a name with no dialog behind it. Each must fail before a stack changes or
  // WillPush goes out, as the counts and the empty journal show below.
  EXPECT_EQ(manager_->PushDialog("UiTests/Missing", DialogClass::Of<TestDialog>()), nullptr);
  EXPECT_TRUE(log_.Contains("LoadUiTests/Missingfailed"));
  EXPECT_EQ(manager_->PushDialog<OtherTestDialog>(), nullptr);
  EXPECT_TRUE(log_.Contains("cant find the dialog type for :OtherTestDialog"));
  EXPECT_EQ(manager_->PushOverlayDialog<OtherTestDialog>(), nullptr);
  EXPECT_EQ(manager_->PushDialog("Not_A_Dialog"), nullptr);
  EXPECT_EQ(manager_->DialogCount(), 1);
  EXPECT_EQ(manager_->OverlayDialogCount(), 0);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(DialogStackTest, AClearKeepsOverlaysSendsNothingAndRunsNoPendingCompletion) {
  Push("UiTests/Timed_Dialog", "a");
  Seconds(0.5);
  bool shown = false;
  TestDialog* b = manager_->PushDialog<TestDialog>("UiTests/Timed_Dialog", {}, [&](VGameDialogBase*) { shown = true; });
  b->label = "b";
  TestDialog* c = Push("UiTests/Timed_Dialog", "c");
  TestDialog* overlay = Overlay();
  Journal().clear();
  Seconds(0.5 - 1.0 / 64);
  manager_->ClearDialogsTillLevel(1);  // the frame before b and c finish opening
  Frames(1);
  Seconds(1);
  EXPECT_FALSE(shown);
  // The clear works from the top down, c before b, and then tells a that it is the top. b's
  // completion was due in the next frame; the extra second would reveal it if it were merely late.
  EXPECT_EQ(Lines(), (Strings{"c.OnClear", "b.OnClear", "a.OnBecomeTop"}));
  EXPECT_EQ(manager_->DialogCount(), 1);
  EXPECT_EQ(manager_->GetOverlayTop(), overlay);
  (void)c;
}

TEST_F(DialogStackTest, TheBackKeyGoesToTheOverlayTopElseTheTopElseNowhere) {
  manager_->OnBackKey();  // both stacks empty: nothing happens
  TestDialog* a = Push("UiTests/Timed_Dialog", "a");
  TestDialog* overlay = Overlay("UiTests/Plain_Dialog", "o");
  overlay->ignoreMask = true;
  Journal().clear();
  manager_->OnBackKey();
  EXPECT_EQ(Lines("OnBackKey"), Strings{"o.OnBackKey"});
  EXPECT_TRUE(overlay->IsClosing());
  Frames(2);
  Journal().clear();
  manager_->OnBackKey();
  EXPECT_EQ(Lines("OnBackKey"), Strings{"a.OnBackKey"});
  EXPECT_TRUE(a->IsClosing());
  manager_->OnBackKey();  // closing: nothing more
  // The journal was cleared after the overlay had closed, so this one WillPop is a's, and the last
  // key press adds none.
  EXPECT_EQ(Lines("WillPop").size(), 1u);
}

TEST_F(DialogStackTest, DumpReportsTheTopsAndCounts) {
  std::string value;
  auto l = VEventManager::Instance()->Listen<GameEvents::DebugSetValue>([&](auto& e) {
    if (e.key == "ui info" && !e.print) value = e.value;
  });
  Push("UiTests/Timed_Dialog");
  manager_->Dump();
  EXPECT_EQ(value, "\n---top ui:UiTests/Timed_Dialog, touchEnable:True\n---dialog count:1\n---overlay dialog count:0");
  VEventManager::Instance()->RemoveListener(l);
}

}  // namespace
}  // namespace ui_testing
