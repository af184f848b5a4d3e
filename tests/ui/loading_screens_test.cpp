// The splash, the start-up loading dialog (progress, tips, opening video) and the scene-change curtains.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "foundation/core/main_thread_runner.h"
#include "ui/common/change_dialog.h"
#include "ui/common/loading_dialog.h"
#include "ui/common/splash_dialog.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

// Fixture for tests that push a screen through the dialog manager or its own static entry point,
// step the engine by frames or seconds, and then read the view's components. Time is simulated, so
// an expectation placed just before and just after a moment pins down when something happens.
// Tracking goes to a fake whose recorded events the video tests compare.
class LoadingScreensTest : public UiStackTest {
 protected:
  // Runs on the same thread as the test body, before a dialog is pushed or a worker is started.
  LoadingScreensTest() {
    VMainThreadRunner::Init();
    VMainThreadRunner::Instance();
  }
  VMainLoadingDialog* PushLoading() { return manager_->PushOverlayDialog<VMainLoadingDialog>("Main_Loading_Dialog"); }
  // The cast is to a reference, so a component without a RectTransform throws std::bad_cast
  // instead of giving a null to read through.
  static float Width(engine::Component* c) { return dynamic_cast<engine::RectTransform&>(c->transform()).Size().x; }
  // The initializer runs after the base fixture is built and before this constructor's body.
  // GoogleTest builds a fixture per test, so the fake is plugged anew each time.
  FakeTracking* tracking = PlugFake<FakeTracking>();
};

TEST_F(LoadingScreensTest, SplashHandsOverAfterOneSecond) {
  VMainSplashDialog* splash = VMainSplashDialog::Load();
  ASSERT_NE(splash, nullptr);
  engine::GameObject* handed = nullptr;
  splash->onFinish = [&](engine::GameObject* o) { handed = o; };
  // Stops at 63/64 s, one frame short of the hand-over; the next step of two frames ends at 65/64
  // s, just past it.
  Eng().StepSeconds(1 - 1.0 / 64);
  EXPECT_EQ(splash->Logo()->GetColor(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(handed, nullptr);
  Eng().StepSeconds(2.0 / 64);
  // The callback receives the splash's own object, which still has to exist at this point.
  EXPECT_EQ(handed, &splash->gameObject());
}

TEST_F(LoadingScreensTest, ProgressDropsEarlyValuesThenMovesBarAndLabel) {
  VMainLoadingDialog* d = PushLoading();
  ASSERT_NE(d, nullptr);
  LoadingView* v = d->View();
  EXPECT_FALSE(v->progressBar->gameObject().ActiveSelf()) << "the first frame shows no full bar over 0%";
  // Taken while the bar is still at its full size; the widths expected below are fractions of it.
  float full = Width(v->progressBar.Get());
  d->SetLoadingProgress(0.5f);  // before the bar is measured: dropped
  EXPECT_FALSE(d->Inited());
  Frames(2);
  // The 0.5 sent earlier must leave no trace: the label starts from 0%, not 50%.
  ASSERT_TRUE(d->Inited());
  EXPECT_EQ(v->txtProgress->GetText(), "0%");
  struct Case {
    float p;
    bool fromThread;
    bool shown;
    float width;
    const char* label;
  };
  // The cases share one dialog, so the values have to rise. At 0.03 the bar stays hidden and its
  // width is held at 0.05 of full, while the label still says 3%. Exactly 0.05 is enough to show
  // it. 0.999 reads 99%, because the label cuts the fraction off and does not round, so 100% is
  // kept for a true 1.
  for (Case c : {Case{0.03f, false, false, 0.05f, "3%"}, Case{0.05f, false, true, 0.05f, "5%"},
                 Case{0.42f, true, true, 0.42f, "42%"}, Case{0.999f, false, true, 0.999f, "99%"},
                 Case{1, false, true, 1, "100%"}}) {
    if (c.fromThread) {
      // Joined before the next frame is stepped, so the call comes from another thread but never
      // overlaps the engine's own work on the dialog.
      std::thread worker([d, p = c.p] { d->SetLoadingProgress(p); });
      worker.join();
    } else {
      d->SetLoadingProgress(c.p);
    }
    // The bar eases toward the value over the next frames and then sits on it.
    for (int i = 0; i < 10 * 64 && d->ShownProgress() < c.p; ++i) Frames(1);
    // The wait above gives up after 640 frames. Exact equality catches both a bar that never
    // arrived and one that went past its value.
    EXPECT_EQ(d->ShownProgress(), c.p);
    EXPECT_EQ(v->progressBar->gameObject().ActiveSelf(), c.shown) << c.p;
    EXPECT_NEAR(Width(v->progressBar.Get()), full * c.width, 0.01f) << c.p;
    EXPECT_EQ(v->txtProgress->GetText(), c.label);
  }
}

// The worker's values come in bursts: none for a while, then many in one long frame, then 1 when the
// queue is done. The bar still moves every frame it is behind, never goes back and ends full.
TEST_F(LoadingScreensTest, BarFollowsBurstsOfProgressSmoothlyToAFullBar) {
  VMainLoadingDialog* d = PushLoading();
  Frames(2);
  ASSERT_TRUE(d->Inited());
  std::vector<float> shown;
  float reported = 0;
  // Records the bar after each frame, so shown[i] is what the player sees at the end of frame i.
  auto frame = [&] {
    Frames(1);
    shown.push_back(d->ShownProgress());
  };
  // Gives 32 frames with 0.2, 0.4, 0.6 and 0.8 reported after the 8th, 16th, 24th and 32nd. The
  // first eight samples come before any report.
  for (int burst = 0; burst < 4; ++burst) {
    for (int i = 0; i < 8; ++i) frame();      // a long task: nothing reported
    reported += 0.2f;                          // then its backlog at once
    d->SetLoadingProgress(reported);
  }
  // Follows the 0.8 with no frame between, so the bar has two values to catch up with at once.
  d->SetLoadingProgress(1);
  for (int i = 0; i < 10 * 64 && d->ShownProgress() < 1; ++i) frame();
  // Has to stop the test on failure: the search below relies on the last sample being above 0.
  ASSERT_EQ(d->ShownProgress(), 1);
  EXPECT_EQ(d->View()->txtProgress->GetText(), "100%");
  float previous = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_GE(shown[i], previous) << "a step back at frame " << i;
    previous = shown[i];
  }
  // Skips the samples taken before the first report, where standing still at 0 is right.
  const auto firstReport = std::find_if(shown.begin(), shown.end(), [](float s) { return s > 0; });
  // Strict growth also covers the eight silent frames between bursts. If the bar reached 0.2
  // before 0.4 was reported, two neighbouring samples would be equal and this would fail.
  for (auto it = firstReport; it + 1 != shown.end(); ++it)
    EXPECT_GT(*(it + 1), *it) << "the bar stood still while behind, frame " << (it - shown.begin());
}

// Closed while the bar is still behind, the dialog fades out showing a full bar, never "0%".
TEST_F(LoadingScreensTest, AClosingLoadingDialogShowsAFullBar) {
  for (float reported : {0.0f, 0.3f}) {
    SCOPED_TRACE(reported);
    VMainLoadingDialog* d = PushLoading();
    Frames(2);
    // For 0 nothing is sent, so that case closes a dialog that has never received a value.
    if (reported > 0) d->SetLoadingProgress(reported);
    Frames(1);
    // The dialog is destroyed during the loop below. The Ref turns false then, where the raw
    // pointer would dangle.
    engine::Ref<VMainLoadingDialog> held(d);
    manager_->PopDialog(d);
    for (int i = 0; i < 64 && held; ++i) {
      EXPECT_EQ(held->View()->txtProgress->GetText(), "100%");
      Frames(1);
    }
  }
}

TEST_F(LoadingScreensTest, LoadingEndsAboveEveryOverlayAndIgnoresTheBackKey) {
  VMainLoadingDialog* d = PushLoading();
  Frames(4);
  EXPECT_EQ(d->SortingOrder(), 20000);
  manager_->OnBackKey();
  EXPECT_FALSE(d->IsClosing());
}

TEST_F(LoadingScreensTest, TipsComeFromOneToFiveThenSixToTenThenEachOfElevenToFifteenOncePerRound) {
  VMainLoadingDialog* d = PushLoading();
  engine::Text* tips = d->View()->txtTips.Get();
  std::vector<int> shown;
  const std::string prefix = VMainLoadingDialog::kTipPrefix;
  // A tip stays 2 s and fades out over 0.15 s: read each one a second into its showing.
  Eng().StepSeconds(1);
  // The step equals one whole tip cycle, 2 s + 0.15 s, so reads at 1 s, 3.15 s, 5.3 s and so on
  // stay a second into each tip.
  for (int tip = 0; tip < 12; ++tip) {
    const std::string& t = tips->GetText();
    // rfind with position 0 matches only at the start of the text. It is an ASSERT because
    // std::stoi would throw on text that has no number after the prefix.
    ASSERT_EQ(t.rfind(prefix, 0), 0u) << t;
    shown.push_back(std::stoi(t.substr(prefix.size())));
    EXPECT_FLOAT_EQ(tips->Alpha(), 1);
    Eng().StepSeconds(2.15);
  }
  ASSERT_GE(shown.size(), 12u);
  EXPECT_GE(shown[0], 1);
  EXPECT_LE(shown[0], 5);
  EXPECT_GE(shown[1], 6);
  EXPECT_LE(shown[1], 10);
  // Rounds start at index 2 and 7. Five samples that make a set of five different numbers mean
  // each tip came once, in whatever order; a repeat would leave only four members.
  for (size_t round = 2; round + 5 <= 12; round += 5) {
    std::set<int> tipsOfRound(shown.begin() + round, shown.begin() + round + 5);
    EXPECT_EQ(tipsOfRound, (std::set<int>{11, 12, 13, 14, 15}));
  }
}

TEST_F(LoadingScreensTest, VideoScalesToTheScreen) {
  struct Case {
    float w, h, scale;
  };
  // The scale is the larger of width / 1386 and height / 640, but not below 1. For 1600 x 720 that
  // is 1.154 against 1.125, so width decides; for 1386 x 700 it is 1 against 1.094, so height
  // does; for 1280 x 600 both are under 1 and the picture keeps its size.
  for (Case c : {Case{1600, 720, 1600.f / 1386}, Case{1386, 700, 700.f / 640}, Case{1280, 600, 1}}) {
    VMainLoadingDialog* d = PushLoading();
    Frames(1);
    // With both anchors on one point the size delta is the dialog's whole size. It has to be set
    // before PlayVideo, as the scale is read right after that call with no frame between.
    d->rectTransform()->SetAnchorMin({0.5f, 0.5f});
    d->rectTransform()->SetAnchorMax({0.5f, 0.5f});
    d->rectTransform()->SetSizeDelta({c.w, c.h});
    d->PlayVideo();
    EXPECT_NEAR(d->View()->rawImage->transform().LocalScale().x, c.scale, 1e-4) << c.w;
    manager_->PopDialog(d);
    Frames(4);
  }
}

TEST_F(LoadingScreensTest, SkipAtSixSecondsFinishesOnceAndTheClipEndAddsNothing) {
  VMainLoadingDialog* d = PushLoading();
  Frames(1);
  d->PlayVideo();
  int finished = 0;
  // Registered while the video plays, the callback is held back until the video ends or is
  // skipped.
  d->OnLoadingFinished([&] { ++finished; });
  LoadingView* v = d->View();
  Eng().StepSeconds(5.5);
  EXPECT_FALSE(v->btnSkipVideo->gameObject().ActiveSelf());
  EXPECT_FALSE(v->loadingRoot->ActiveSelf());
  Eng().StepSeconds(0.5);
  ASSERT_TRUE(v->btnSkipVideo->gameObject().ActiveSelf());
  EXPECT_EQ(finished, 0);
  v->btnSkipVideo->Click();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(d->IsPlayingVideo());
  // A reference, so the count at the end also sees events added after the skip.
  std::vector<TrackingEvent>& tracked = tracking->events;
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(TrackedLine(tracked[0]), "open_animation isSkip=true");
  EXPECT_EQ(tracked.at(1).name, "fresh_end_open_animation");
  // Brings the total to 20 s, beyond the clip's natural end, which must not run the callback or
  // track the end again.
  Eng().StepSeconds(14);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(tracked.size(), 2u);
  // Without a video the callback runs at once.
  d->OnLoadingFinished([&] { ++finished; });
  EXPECT_EQ(finished, 2);
}

// Every opening video's end is tracked with how it ended; the first end of the install is also the
// fresh event, once, and reaches the tracker marked as fresh.
TEST_F(LoadingScreensTest, EachVideoEndIsTrackedAndTheFreshEndOnce) {
  struct Case {
    bool skip;
    std::vector<std::string> lines;
    std::vector<bool> fresh;
  };
  // The order matters: the first case uses up the install's one fresh event, so the same skip in
  // the third case tracks a single line. Each fresh flag belongs to the line at the same index.
  const Case cases[] = {
      {true, {"open_animation isSkip=true", "fresh_end_open_animation"}, {false, true}},
      {false, {"open_animation isSkip=false"}, {false}},
      {true, {"open_animation isSkip=true"}, {false}},
  };
  for (const Case& c : cases) {
    // One fake serves the three cases, so both lists are emptied together to keep them aligned.
    tracking->events.clear();
    tracking->freshFlags.clear();
    VMainLoadingDialog* d = PushLoading();
    Frames(1);
    d->PlayVideo();
    // The skip button becomes active at about this time; a case that does not skip simply plays
    // on.
    Eng().StepSeconds(6);
    if (c.skip) d->View()->btnSkipVideo->Click();
    Eng().StepSeconds(14);  // past the clip's end
    std::vector<std::string> lines;
    for (const TrackingEvent& e : tracking->events) lines.push_back(TrackedLine(e));
    EXPECT_EQ(lines, c.lines) << (c.skip ? "skipped" : "played out");
    EXPECT_EQ(tracking->freshFlags, c.fresh);
    manager_->PopDialog(d);
    Frames(4);
  }
  EXPECT_EQ(Eng().GetPrefs().GetInt("bi.fresh.end_open_animation"), 1) << "remembered for the next start";
}

TEST_F(LoadingScreensTest, FastCurtainSoundsAndCallsMidUnlessHiddenFirst) {
  struct Case {
    double hideAt;
    bool sound, mid;
  };
  StartAudio();
  // Together the three moments bracket the timeline: the sound starts between 0.3 and 0.7 s, and
  // the middle callback runs between 0.7 and 1.2 s. Hiding earlier cancels whatever has not
  // happened yet.
  for (Case c : {Case{0.3, false, false}, Case{0.7, true, false}, Case{1.2, true, true}}) {
    engine::AudioSystem::Get().Silent()->ClearCalls();
    bool mid = false, shown = false;
    MainChangeDialog* d = MainChangeDialog::Show([&] { shown = true; }, true, [&] { mid = true; });
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(MainChangeDialog::IsShowing());
    Eng().StepSeconds(c.hideAt);
    bool hidden = false;
    MainChangeDialog::Hide([&] { hidden = true; });
    // Read with no frame stepped after Hide: the curtain stops counting as showing at once, though
    // its closing still has to run.
    EXPECT_FALSE(MainChangeDialog::IsShowing());
    // Long enough for the closing to end and for a cancelled sound or callback to betray itself.
    // The callbacks write to this iteration's locals, so they must have run before it ends.
    Eng().StepSeconds(2);
    // Expected even for a hide at 0.3 s: cutting the opening short does not swallow the shown
    // callback.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hidden);
    std::vector<std::string> sounds = SoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "scene_change"), c.sound ? 1 : 0) << c.hideAt;
    EXPECT_EQ(mid, c.mid) << c.hideAt;
  }
}

TEST_F(LoadingScreensTest, SlowCurtainCallsBackWhenOpenAndHideWithoutCurtainCallsAtOnce) {
  bool shown = false;
  MainChangeDialog* d = MainChangeDialog::Show([&] { shown = true; }, false);
  ASSERT_NE(d, nullptr);
  Eng().StepSeconds(0.3);
  EXPECT_FALSE(shown);
  // Together with the check at 0.3 s this puts the callback between 0.3 and 0.5 s.
  Eng().StepSeconds(0.2);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(d->Canvas() != nullptr);
  // A null callback is accepted. After this call no curtain counts as showing, so the next Hide
  // has nothing to close and must call back before it returns.
  MainChangeDialog::Hide(nullptr);
  bool called = false;
  MainChangeDialog::Hide([&] { called = true; });
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace ui_testing
