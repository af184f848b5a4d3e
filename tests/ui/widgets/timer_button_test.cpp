// The countdown button on the manual clock: its states, texts, callbacks and click actions.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localization_manager.h"
#include "ui/widgets/time_span_format.h"
#include "ui/widgets/timer_button.h"

namespace {

using testing_support::UiTest;

// Feeds the countdown button a remaining time that the test owns, then checks its label, status
// and callbacks. The fixture's Init() passes a pointer to that float, so changing the variable is
// how time runs down; stepping the clock does not reduce it. While the button waits, a frame reads
// the value again, whereas Refresh() is handed a span directly. Clicks are counted separately for
// the waiting and ready states, and availability changes are recorded in order.
class TimerButtonTest : public UiTest {
 protected:
  TimerButtonTest() {
    engine::Image& bg = ImageNode("Timer", nullptr, {0, 0}, {300, 120});
    buttonObject = &bg.gameObject();
    auto* button = buttonObject->AddComponent<engine::Button>();
    timerRoot = &Node("RootTimer", bg.GetRectTransform(), {0, 0}, {10, 10}).gameObject();
    normalRoot = &Node("RootNormal", bg.GetRectTransform(), {0, 0}, {10, 10}).gameObject();
    label = Node("Label", bg.GetRectTransform(), {0, 0}, {300, 100}).gameObject().AddComponent<engine::Text>();
    timer = buttonObject->AddComponent<TimerButton>();
    timer->button = button;
    timer->txtTimer = label;
    timer->rootTimer = timerRoot;
    timer->rootNormal = normalRoot;
    timer->TID = "TID_UI_FREE";
  }
  void Init(float* left) {
    timer->Init([left] { return *left; }, [this] { ++waitingClicks; }, [this] { ++readyClicks; },
                [this](bool available) { changes.push_back(available); });
  }

  engine::GameObject* buttonObject = nullptr;
  engine::GameObject* timerRoot = nullptr;
  engine::GameObject* normalRoot = nullptr;
  engine::Text* label = nullptr;
  TimerButton* timer = nullptr;
  int waitingClicks = 0, readyClicks = 0;
  std::vector<bool> changes;
};

TEST_F(TimerButtonTest, NothingLeftAtInitIsAvailableAtOnceWithoutCallback) {
  float left = 0;
  EXPECT_EQ(timer->Status(), -1);
  Init(&left);
  EXPECT_EQ(timer->Status(), TimerButton::Available);
  // Init settles the first state silently; the callback is for later changes.
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(label->GetText(), "TID_UI_FREE");
  EXPECT_TRUE(normalRoot->ActiveSelf());
  EXPECT_FALSE(timerRoot->ActiveSelf());
  engine::Input::Get().Tap(Screen(0, 0));
  Frames(2);
  EXPECT_EQ(readyClicks, 1);
  EXPECT_EQ(waitingClicks, 0);
}

TEST_F(TimerButtonTest, CountdownTextsByRemainingTime) {
  struct Case {
    double seconds;
    const char* format;
    const char* text;
  } cases[] = {
      {86400, TimerButton::FormatHHMMSS, "TID_CODE_LEFTTIME_HOUR"},  // the id shows as itself untranslated
      {2 * 86400, TimerButton::FormatHHMMSS, "TID_CODE_LEFTTIME_DAY"},
      {59 * 60 + 59, TimerButton::FormatMMSS, "59:59"},
      {3 * 3600 + 4 * 60 + 5, TimerButton::FormatHHMMSS, "03:04:05"},
  };
  for (const Case& c : cases) {
    float left = static_cast<float>(c.seconds);
    // Exactly one day uses the hour text and two days the day text; the shorter times go through
    // the format, so 3599 seconds gives 59:59 and 11045 gives 03:04:05. No frame runs in this
    // loop, so Init writes the label itself and the format has to be set first.
    timer->TimeFormat = c.format;
    Init(&left);
    EXPECT_EQ(label->GetText(), c.text) << c.seconds;
    EXPECT_EQ(timer->Status(), TimerButton::Waiting);
  }
}

// The labels go through the localisation label: the shipped texts, renewed at a change of language
// while they show an id, left alone once the countdown writes plain time.
TEST_F(TimerButtonTest, DayAndHourArgumentsReachTheTranslation) {
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  VLocalizationManager::Instance()->Init();
  float left = 86400;
  Init(&left);
  EXPECT_EQ(label->GetText(), "24:0:0");
  // The span is passed in while left still says one day; the two can differ here because no frame
  // runs before the checks.
  timer->Refresh(widgets::TimeSpanFromSeconds(2 * 86400));
  EXPECT_EQ(label->GetText(), "2d 0h 0m");
  VLocalizationManager::Instance()->SetCurrentLang("CHS");
  EXPECT_EQ(label->GetText(), "2天0时0分");
  // Set along with the refresh, since the frame below reads this variable again.
  left = 59;
  timer->Refresh(widgets::TimeSpanFromSeconds(59));
  VLocalizationManager::Instance()->SetCurrentLang("EN");
  Frames(1);
  EXPECT_EQ(label->GetText(), "00:00:59");
}

TEST_F(TimerButtonTest, CountsDownEveryFrameAndTellsTheChangeOnce) {
  float left = 2;
  Init(&left);
  EXPECT_EQ(timer->Status(), TimerButton::Waiting);
  EXPECT_EQ(label->GetText(), "00:00:02");
  engine::Input::Get().Tap(Screen(0, 0));
  Frames(2);
  EXPECT_EQ(waitingClicks, 1);
  // The fraction is dropped, not rounded: 1.5 seconds shows as 1.
  left = 1.5f;
  Frames(1);
  EXPECT_EQ(label->GetText(), "00:00:01");
  timer->Refresh(widgets::TimeSpanFromSeconds(1.2));  // same status: text only
  EXPECT_TRUE(changes.empty());
  left = 0;
  Frames(1);
  EXPECT_EQ(timer->Status(), TimerButton::Available);
  EXPECT_EQ(changes, std::vector<bool>{true});
  // Raised together with the refresh, or the next frame would read zero and make the button
  // available again.
  left = 30;
  timer->Refresh(widgets::TimeSpanFromSeconds(30));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  Frames(1);
  EXPECT_EQ(label->GetText(), "00:00:30");
}

TEST_F(TimerButtonTest, DisablingResetsTheStatusAndTheNextRefreshSwitchesAgain) {
  float left = 10;
  Init(&left);
  timer->SetEnabled(false);
  EXPECT_EQ(timer->Status(), 0);
  left = 5;
  Frames(3);
  EXPECT_EQ(label->GetText(), "00:00:10");  // no routine while disabled
  timer->SetEnabled(true);
  timer->Refresh(widgets::TimeSpanFromSeconds(5));
  // The button was waiting before it was disabled, but its status was reset, so this refresh
  // counts as a change and reports false.
  EXPECT_EQ(changes, std::vector<bool>{false});
  left = 4;
  Frames(1);
  EXPECT_EQ(label->GetText(), "00:00:04");
}

TEST_F(TimerButtonTest, FirstInitKeepsItsClickActions) {
  float left = 0;
  Init(&left);
  int other = 0;
  // The two actions add different amounts, so the total would show which one had run. A second
  // Init adds no listener and leaves the first click actions in force.
  timer->Init([] { return 0.f; }, [&] { other += 10; }, [&] { ++other; }, nullptr);
  EXPECT_EQ(buttonObject->GetComponent<engine::Button>()->ClickListenerCount(), 1);
  buttonObject->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(readyClicks, 1);
  EXPECT_EQ(other, 0);
}

TEST_F(TimerButtonTest, NonLoopingActivatingClipRepeatsWhileAvailable) {
  auto* anim = buttonObject->AddComponent<engine::Animation>();
  timer->anim = anim;
  timer->activatingAnimClip = engine::AnimationClip{.name = "shine", .length = 0.5f, .loop = false};
  float left = 0;
  Init(&left);
  // The test never adds the clip to the animation itself; Init has done so.
  ASSERT_NE(anim->GetClip("shine"), nullptr);
  Frames(1);
  EXPECT_TRUE(anim->IsPlaying("shine"));
  EXPECT_EQ(anim->DefaultClip(), "shine");
  // 40 frames of 1/64 second are 0.625 seconds, longer than the 0.5-second clip, which does not
  // loop by itself.
  Frames(40);  // past its length: played again
  EXPECT_TRUE(anim->IsPlaying("shine"));
  timer->Refresh(widgets::TimeSpanFromSeconds(9));
  EXPECT_FALSE(anim->IsPlaying());
}

TEST(TimeSpanFormat, CustomLettersAndEscapes) {
  TimeSpan span = widgets::TimeSpanFromSeconds(90061.25);  // 1 day, 1 h, 1 min, 1.25 s
  EXPECT_EQ(widgets::FormatTimeSpan(span, "hh\\:mm\\:ss"), "01:01:01");
  // Single letters are not padded, ff keeps two decimals of the second, and a backslash makes the
  // next character literal. The format without d, checked just before, leaves the whole day out.
  EXPECT_EQ(widgets::FormatTimeSpan(span, "d\\.h\\:m\\:s\\.ff"), "1.1:1:1.25");
  EXPECT_EQ(widgets::FormatTimeSpan(span, "'left 'mm"), "left 01");
  // NaN has no usable length, so it becomes a zero span.
  EXPECT_EQ(widgets::TimeSpanFromSeconds(std::nan("")).count(), 0);
}

}  // namespace
