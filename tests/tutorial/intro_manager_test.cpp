// The tutorial engine with fake guides: the queue and the hand-on of one guide, the order of its events,
// waiting guides, the got-it button, callers waiting for a step, the switch, a reset, tracking, the
// pop-up blocker and the engine's answers when nothing can run.
#include <gtest/gtest.h>

#include "daily/popup/popup_logic.h"
#include "intro_fixture.h"
#include "engine/io/prefs.h"
#include "puzzle/boosters/guide_hooks.h"
#include "puzzle/model/game_events.h"
#include "ui/stack/ui_events.h"

namespace intro_test {
namespace {

using T = IntroTrigger;

// Drives a VIntroManager through notifications and reads back the running step, the queue, the
// record and what the fake guides saw. A notification queues the unfinished steps whose start
// trigger accepts it, the first of them runs, and its end lets the next one start. In this shared
// step file A, B and C start on level 1, D and E on level 2, while "old" and "bad" are never
// registered. The switches in guides (holdShows, holdCloses, failOpen) are read when a guide opens
// or closes, so a test sets them before the notification they should affect.
constexpr const char* kQueueFile = R"({
  "triggers": {
    "level1": {"class": "VLevelTrigger", "kind": "LevelEnter", "LevelId": 1},
    "level2": {"class": "VLevelTrigger", "kind": "LevelEnter", "LevelId": 2},
    "none": {"class": "VIntroTriggerData", "kind": "None"},
    "button": {"class": "VCommonTrigger", "kind": "ClickIntroButton"},
    "word": {"class": "VCommonTrigger", "kind": "FindRightWord", "TriggerParam": "not"},
    "any_word": {"class": "VCommonTrigger", "kind": "FindRightWord"},
    "letter": {"class": "VCommonTrigger", "kind": "ChooseLetter", "TriggerParam": "n"},
    "target": {"class": "VCommonTrigger", "kind": "ClickTargetButton"}
  },
  "steps": [
    {"Id": "A", "StartTrigger": "level1", "RefreshTrigger": "none", "FinishTrigger": "button"},
    {"Id": "B", "StartTrigger": "level1", "RefreshTrigger": "none", "FinishTrigger": "word",
     "SkipShowAnimationIfNotFirst": true},
    {"Id": "C", "Type": 1, "StartTrigger": "level1", "RefreshTrigger": "none", "FinishTrigger": "target"},
    {"Id": "D", "Type": 3, "StartTrigger": "level2", "RefreshTrigger": "letter", "FinishTrigger": "any_word",
     "NextStepId": "E"},
    {"Id": "E", "StartTrigger": "level2", "RefreshTrigger": "none", "FinishTrigger": "target"},
    {"Id": "old", "Deprecated": true, "StartTrigger": "level1", "RefreshTrigger": "none", "FinishTrigger": "button"},
    {"Id": "bad", "StartTrigger": "none", "RefreshTrigger": "none", "FinishTrigger": "button"}
  ]
})";

TEST_F(IntroTest, OneNotificationQueuesItsStepsAndTheyRunInTurnInOneGuide) {
  VIntroManager& m = Start(kQueueFile);
  StepEvents events;
  EXPECT_TRUE(log_.Contains("[IntroLog] 无效引导:bad- StartTrigger or FinishTrigger is None"));
  m.TriggerIntro(T::LevelEnter, Play(1));
  ASSERT_TRUE(m.IsIntroRuning("A"));
  // Level 1 matches A, B and C: A runs and the other two wait.
  EXPECT_EQ(m.QueuedCount(), 2u);
  // Kept to compare identities later: the same address after A's end means the guide was handed on
  // and no second one was opened.
  FakeGuide* first = guides.last.Get();
  // Another level's step is not remembered while A runs.
  m.TriggerIntro(T::LevelEnter, Play(2));
  EXPECT_TRUE(m.IsIntroRuning("A"));
  // The got-it button ends A; B (SkipShowAnimationIfNotFirst) takes A's guide, unclosed.
  m.TriggerIntro(T::ClickIntroButton);
  ASSERT_TRUE(m.IsIntroRuning("B"));
  EXPECT_EQ(guides.last.Get(), first);
  // The guide is reset once, for B. The opening for A needs no reset.
  EXPECT_EQ(first->resets, 1);
  EXPECT_EQ(first->inits, (std::vector<std::string>{"A first", "B next"}));
  EXPECT_EQ(guides.closes, 0);
  // A wrong word leaves B; the right one ends it; C wants a new guide: B's closes first.
  m.TriggerIntro(T::FindRightWord, std::string("ton"));
  EXPECT_TRUE(m.IsIntroRuning("B"));
  m.TriggerIntro(T::FindRightWord, std::string("not"));
  ASSERT_TRUE(m.IsIntroRuning("C"));
  // B has the default type and C has type 1, so the open guide cannot serve C. Two guides were
  // opened for three steps, and one has closed.
  EXPECT_EQ(guides.closes, 1);
  EXPECT_EQ(guides.opened, (std::vector<IntroType>{IntroType::ClickButton, IntroType::ClickATarget}));
  // A got-it tap (a button left in a handed-on guide) does not end a step without one.
  m.TriggerIntro(T::ClickIntroButton);
  EXPECT_TRUE(m.IsIntroRuning("C"));
  // In a hand-on the end of one step is heard before the next one is initialised, so a listener
  // never sees two steps open at once.
  EXPECT_EQ(events.heard, (std::vector<std::string>{"init A", "started A", "finished A", "init B", "started B",
                                                    "finished B", "init C", "started C"}));
  // Level 2's steps come only with a new notification.
  m.FinishCurrent(VIntroManager::FinishReason::FORCED);
  // A and B are done and C was the last in the queue, so the forced end leaves nothing to start.
  EXPECT_FALSE(m.IsRuning());
  m.TriggerIntro(T::LevelEnter, Play(2));
  EXPECT_TRUE(m.IsIntroRuning("D"));
  EXPECT_FALSE(m.IsIntroFinished("old"));  // never registered, never run: open in the record
}

TEST_F(IntroTest, TheFinishedStepIsRecordedBeforeItsEndIsAnnounced) {
  VIntroManager& m = Start(kQueueFile);
  std::vector<std::string> seen;
  // The listener asks the record and the manager at the very moment of the event. The expected
  // texts have no " running", so the step must have stopped being the current one by then.
  auto listener = VEventManager::Instance()->Listen<VIntroEvents::IntroStepFinished>(
      [&](VIntroEvents::IntroStepFinished& e) {
        seen.push_back(e.step.Id + (record.GetIntroState(e.step.Id) ? " recorded" : " open") +
                       (m.IsIntroRuning(e.step.Id) ? " running" : ""));
      });
  // The fake now stores the close callback instead of calling it, which opens a gap between B's
  // end and its announcement that the test can look into.
  guides.holdCloses = true;
  m.TriggerIntro(T::LevelEnter, Play(1));
  m.TriggerIntro(T::ClickIntroButton);  // A hands its guide on: announced at once
  m.TriggerIntro(T::FindRightWord, std::string("not"));  // B's guide closes: announced once closed
  EXPECT_EQ(seen, std::vector<std::string>{"A recorded"});
  ASSERT_EQ(guides.pendingCloses.size(), 1u);
  // Running the stored callback plays the part of the closing dialog: it announces B and then lets
  // the queue start C.
  guides.pendingCloses[0]();
  EXPECT_EQ(seen, (std::vector<std::string>{"A recorded", "B recorded"}));
  EXPECT_TRUE(m.IsIntroRuning("C"));  // the queue goes on once the guide is gone
  VEventManager::Instance()->RemoveListener(listener);
}

TEST_F(IntroTest, AWaitingGuideOnlyHearsItsRefresh) {
  VIntroManager& m = Start(kQueueFile);
  StepEvents events;
  // The guide copies this flag when it opens and then does not report its start from Init, so
  // "started D" has to wait for ReadyToStart.
  guides.holdShows = true;
  m.TriggerIntro(T::LevelEnter, Play(2));
  ASSERT_TRUE(m.IsIntroRuning("D"));
  EXPECT_TRUE(guides.last->gotItHidden);  // an animation guide without its button
  // Its finish kind while waiting is only a refresh: the step stays.
  m.TriggerIntro(T::FindRightWord, std::string("not"));
  EXPECT_TRUE(m.IsIntroRuning("D"));
  // D's refresh trigger asks for the letter "n", so "o" leaves the guide waiting. A refresh is
  // matched by its parameter as well as its kind.
  m.TriggerIntro(T::ChooseLetter, std::string("o"));
  EXPECT_TRUE(guides.last->waiting);
  EXPECT_EQ(events.heard, std::vector<std::string>{"init D"});
  m.TriggerIntro(T::ChooseLetter, std::string("n"));
  EXPECT_FALSE(guides.last->waiting);
  EXPECT_EQ(events.heard, (std::vector<std::string>{"init D", "started D"}));
  // The same notification that was ignored while the guide waited now ends D, since the guide is
  // shown and D's finish trigger accepts any word.
  m.TriggerIntro(T::FindRightWord, std::string("not"));
  EXPECT_TRUE(m.IsIntroRuning("E"));  // checked again against level 2's entry
}

// X and Y start on one trigger and L on another. X runs first and Y waits behind it. Y is then
// refused by a predicate but stays at the head, so L cannot pass it.
TEST_F(IntroTest, AQueueHeadThatNoLongerAcceptsHoldsEveryStepBack) {
  VIntroManager& m = Start(R"({"triggers": {
      "go": {"class": "VCommonTrigger", "kind": "FunctionUnlock"},
      "level": {"class": "VLevelTrigger", "kind": "LevelEnter"},
      "none": {"class": "VIntroTriggerData", "kind": "None"},
      "button": {"class": "VCommonTrigger", "kind": "ClickIntroButton"}},
    "steps": [
      {"Id": "X", "StartTrigger": "go", "RefreshTrigger": "none", "FinishTrigger": "button"},
      {"Id": "Y", "StartTrigger": "go", "RefreshTrigger": "none", "FinishTrigger": "button"},
      {"Id": "L", "StartTrigger": "level", "RefreshTrigger": "none", "FinishTrigger": "button"}]})");
  m.TriggerIntro(T::FunctionUnlock, std::string("a"));
  ASSERT_TRUE(m.IsIntroRuning("X"));
  bool open = false;
  // The predicate reads open by reference, so the test can change the answer later without setting
  // it again. X already runs and is not affected.
  m.SetTriggerStartPredicator(T::FunctionUnlock, "Y", [&open](const IntroParam&) { return open; });
  m.TriggerIntro(T::ClickIntroButton);
  EXPECT_FALSE(m.IsRuning());
  // Y was refused but not dropped: it still counts as queued.
  EXPECT_EQ(m.QueuedCount(), 1u);
  // Would fit L, but Y is at the head and still refused, so neither starts. The unlock that
  // follows meets the same refusal.
  m.TriggerIntro(T::LevelEnter, Play(1));
  m.TriggerIntro(T::FunctionUnlock, std::string("b"));
  EXPECT_FALSE(m.IsRuning());
  open = true;
  m.TriggerIntro(T::FunctionUnlock, std::string("b"));
  EXPECT_TRUE(m.IsIntroRuning("Y"));
}

// The button tap carries no text. The first finish trigger wants "not" and does not accept that,
// while the second has an empty text and accepts anything, so the same tap ends the two steps for
// different reasons.
TEST_F(IntroTest, TheGotItButtonEndsByTriggerWhenTheFinishAcceptsNothingElseByButton) {
  const std::string file = R"({"triggers": {
      "go": {"class": "VCommonTrigger", "kind": "FunctionUnlock"},
      "none": {"class": "VIntroTriggerData", "kind": "None"},
      "word": {"class": "VCommonTrigger", "kind": "FindRightWord", "TriggerParam": "not"},
      "any": {"class": "VCommonTrigger", "kind": "FindRightWord"}},
    "steps": [
      {"Id": "step9", "StartTrigger": "go", "RefreshTrigger": "none", "FinishTrigger": "word"},
      {"Id": "step9b", "StartBI": "s9b", "EndBI": "e9b", "Type": 4, "StartTrigger": "go", "RefreshTrigger": "none",
       "FinishTrigger": "any"}]})";
  VIntroManager& m = Start(file);
  m.TriggerIntro(T::FunctionUnlock, std::string("x"));
  ASSERT_TRUE(m.IsIntroRuning("step9"));
  m.TriggerIntro(T::ClickIntroButton);  // "not" not found: BUTTON
  ASSERT_TRUE(m.IsIntroRuning("step9b"));
  m.TriggerIntro(T::ClickIntroButton);  // any word, nothing included: TRIGGER
  EXPECT_FALSE(m.IsRuning());
  std::vector<std::string> taps;
  // The tap event carries its name as the value of its first parameter.
  for (const TrackingEvent& e : tracking->events)
    if (e.name == "sys_tap") taps.push_back(std::get<std::string>(e.parameters.at(0).second));
  // Two button taps give one event: the end by trigger sends none.
  EXPECT_EQ(taps, std::vector<std::string>{"guide_no_ads_no"});
  // The next step starts inside the close, before the end of the first is tracked.
  EXPECT_EQ(Fresh(), (std::vector<std::string>{"fresh_s9b", "sys_tap", "fresh_e9b"}));
}

TEST_F(IntroTest, WaitersHearTheEndTheyWaitForAndNoneWhenTheStepIsSkipped) {
  VIntroManager& m = Start(kQueueFile);
  std::vector<std::string> heard;
  // Makes a waiter that writes down its name and the step it was given. A null step, which means
  // there was no finished step to report, is noted as "none".
  auto note = [&heard](const char* who) {
    return [&heard, who](const VIntroStep* s) { heard.push_back(std::string(who) + ":" + (s ? s->Id : "none")); };
  };
  // With nothing running there is no end to wait for, so the waiter is called at once with null.
  m.DoAfterRuningIntro(note("idle"));
  m.TriggerIntro(T::LevelEnter, Play(2));
  ASSERT_TRUE(m.IsIntroRuning("D"));
  m.DoAfterRuningIntro(note("next"));  // D names E: waits for E's end
  engine::GameObject* owner = engine::GameObject::Create("owner");
  m.DoAfterRuningIntro(owner, note("owned"));
  engine::Destroy(owner);
  // The waiter is tied to its owner's life. One frame has to pass for the destruction to take
  // effect before D ends.
  Frames(1);  // the owner is gone: its waiter ends unheard
  m.TriggerIntro(T::FindRightWord, std::string("any"));
  // D has ended but "next" is still silent, because it moved on to E. If "owned" were heard after
  // its owner's destruction, it would show up here.
  EXPECT_EQ(heard, std::vector<std::string>{"idle:none"});
  ASSERT_TRUE(m.IsIntroRuning("E"));
  m.DoAfterRuningIntro(note("plain"));
  m.TriggerIntro(T::ClickTargetButton);
  // Both waiters hear E, in the order in which they were added.
  EXPECT_EQ(heard, (std::vector<std::string>{"idle:none", "next:E", "plain:E"}));
  // A skip ends the step unrecorded; its waiters get none at once.
  m.TriggerIntro(T::LevelEnter, Play(1));
  m.DoAfterRuningIntro(note("skip"));
  m.SkipCurrent(false);
  EXPECT_EQ(heard.back(), "skip:none");
  EXPECT_FALSE(m.IsRuning());
  // B and C were waiting behind A and are dropped with it, otherwise B would start now.
  EXPECT_EQ(m.QueuedCount(), 0u);
  EXPECT_FALSE(record.GetIntroState("A"));
  m.TriggerIntro(T::LevelEnter, Play(1));
  EXPECT_TRUE(m.IsIntroRuning("A"));  // it runs again at its next trigger
}

TEST_F(IntroTest, AFollowerThatCannotRunLetsTheWaiterGoWithTheRunningStep) {
  VIntroManager& m = Start(kQueueFile);
  // D still names E as its follower, but E counts as done and will not run. A waiter held for E
  // would never be called, so it is released with D.
  record.FinishIntro("E");  // used without the guide
  std::vector<std::string> heard;
  m.TriggerIntro(T::LevelEnter, Play(2));
  m.DoAfterRuningIntro([&](const VIntroStep* s) { heard.push_back(s ? s->Id : "none"); });
  m.TriggerIntro(T::ChooseLetter, std::string("n"));
  m.TriggerIntro(T::FindRightWord, std::string("any"));
  EXPECT_EQ(heard, std::vector<std::string>{"D"});
}

TEST_F(IntroTest, SwitchResetAndTheRecordDecideWhatCountsAsFinished) {
  VIntroManager& m = Start(kQueueFile);
  // While the guides are enabled and steps are registered, an unknown id counts as not finished.
  // Compare the same question after the switch below.
  EXPECT_FALSE(m.IsIntroFinished("unknown"));
  EXPECT_FALSE(record.GetIntroState("unknown"));
  // With B and C recorded beforehand A is the one level 1 step left, so after its forced end
  // nothing else can start.
  record.FinishIntro("B");
  record.FinishIntro("C");
  m.TriggerIntro(T::LevelEnter, Play(1));
  m.SwitchIntros();  // the running step is finished by force
  EXPECT_TRUE(record.GetIntroState("A"));
  EXPECT_FALSE(m.IsEnable());
  // The fallback is 1, so reading 0 proves that the value was really written.
  EXPECT_EQ(Eng().GetPrefs().GetInt(VIntroManager::kEnablePref, 1), 0);
  // While the guides are off every id counts as finished, even one that no step has, so no caller
  // waits for a guide that cannot come.
  EXPECT_TRUE(m.IsIntroFinished("never_seen"));
  m.TriggerIntro(T::LevelEnter, Play(1));
  EXPECT_FALSE(m.IsRuning());
  m.SwitchIntros();
  m.TriggerIntro(T::LevelEnter, Play(1));
  // Switching back on does not undo the forced end of A. It takes the reset below to make it open
  // again.
  EXPECT_FALSE(m.IsRuning());  // A, B and C are done
  m.ResetIntros();
  EXPECT_FALSE(m.IsRuning());
  EXPECT_FALSE(record.GetIntroState("A"));
  m.TriggerIntro(T::LevelEnter, Play(1));
  EXPECT_TRUE(m.IsIntroRuning("A"));
}

TEST_F(IntroTest, BuiltInNamesAreTrackedOncePerInstallEvenAfterAReset) {
  const std::string file = R"({"triggers": {
      "go": {"class": "VCommonTrigger", "kind": "FunctionUnlock"},
      "none": {"class": "VIntroTriggerData", "kind": "None"},
      "button": {"class": "VCommonTrigger", "kind": "ClickIntroButton"}},
    "steps": [
      {"Id": "step3", "StartBI": "ignored", "StartTrigger": "go", "RefreshTrigger": "none", "FinishTrigger": "button"},
      {"Id": "step14", "StartBI": "s14", "EndBI": "e14", "StartTrigger": "go", "RefreshTrigger": "none",
       "FinishTrigger": "button"},
      {"Id": "step22", "StartTrigger": "go", "RefreshTrigger": "none", "FinishTrigger": "button"},
      {"Id": "plain", "StartTrigger": "go", "RefreshTrigger": "none", "FinishTrigger": "button"}]})";
  VIntroManager& m = Start(file);
  // The reset clears the finished steps but not the memory of what was tracked: the second round
  // runs the same four steps and adds no event.
  for (int round = 0; round < 2; ++round) {
    m.TriggerIntro(T::FunctionUnlock, std::string("x"));
    // One tap for each of the four steps, which all start from the single unlock.
    for (int i = 0; i < 4; ++i) m.TriggerIntro(T::ClickIntroButton);
    EXPECT_FALSE(m.IsRuning());
    m.ResetIntros();
  }
  // step22 ends under its start's name, already sent; step14's end is never sent.
  EXPECT_EQ(Fresh(), (std::vector<std::string>{"fresh_start_hint_guide", "fresh_s14", "fresh_end_hint_guide",
                                               "fresh_fresh_start_decor_reward_guide_1"}));
}

// VPopupLogic is not given the manager: it can answer because Start plugs the manager into the
// ports.
TEST_F(IntroTest, PopUpsAreBlockedWhileAStepRuns) {
  VIntroManager& m = Start(kQueueFile);
  EXPECT_FALSE(VPopupLogic::PopIsBlocked());
  m.TriggerIntro(T::LevelEnter, Play(1));
  EXPECT_TRUE(VPopupLogic::PopIsBlocked());
  m.SkipCurrent(true);
  // The steps queued behind A do not start after this skip, otherwise pop-ups would still be
  // blocked.
  EXPECT_FALSE(VPopupLogic::PopIsBlocked());
}

TEST_F(IntroTest, NothingToRunMeansEveryStepIsDoneAndAGuideThatFailsForgetsItsStep) {
  VIntroManager& m = Start(R"({"triggers": {}, "steps": []})");
  // With an empty registry every id counts as finished, unlike an unknown id beside registered
  // steps.
  EXPECT_TRUE(m.IsIntroFinished("step22"));  // no step registered: no caller waits for one
  m.FinishCurrent(VIntroManager::FinishReason::FORCED);  // nothing runs: nothing happens
  EXPECT_FALSE(m.IsRuning());

  stepFile = kQueueFile;
  // The load function given to the manager parses stepFile at the time of the call, so the new
  // text takes effect with this registration.
  m.RegisterIntros();
  guides.failOpen = true;
  std::vector<std::string> heard;
  m.TriggerIntro(T::LevelEnter, Play(1));
  EXPECT_TRUE(log_.Contains("[IntroLog] the guide Main_Guide_Dialog of A did not open"));
  EXPECT_FALSE(m.IsRuning());
  // B and C do not take A's place: the failed opening empties the queue too.
  EXPECT_EQ(m.QueuedCount(), 0u);
  // The step was never shown, so it stays open in the record and the next entry can run it.
  EXPECT_FALSE(record.GetIntroState("A"));
  guides.failOpen = false;
  m.TriggerIntro(T::LevelEnter, Play(1));
  EXPECT_TRUE(m.IsIntroRuning("A"));
}

TEST_F(IntroTest, TheEngineHearsTheGameEventsAndSendsTheWordGuide) {
  const std::string file = R"({"triggers": {
      "daily": {"class": "VLevelTrigger", "kind": "LevelEnter", "Type": "Daily"},
      "none": {"class": "VIntroTriggerData", "kind": "None"},
      "word": {"class": "VCommonTrigger", "kind": "FindRightWord", "TriggerParam": "sun"},
      "pop": {"class": "VDialogTrigger", "kind": "DialogPopFinish", "DialogName": "Main_Shop_Dialog"}},
    "steps": [
      {"Id": "step16", "StartTrigger": "daily", "RefreshTrigger": "none", "FinishTrigger": "word"},
      {"Id": "pop", "StartTrigger": "pop", "RefreshTrigger": "none", "FinishTrigger": "pop"}]})";
  VIntroManager& m = Start(file);
  std::vector<std::string> guide;
  VEventManager* bus = VEventManager::Instance();
  // The listener writes into a local vector by reference, so it has to be removed before the test
  // ends.
  auto shown = bus->Listen<GameEvents::ShowGuide>([&](GameEvents::ShowGuide& e) {
    guide.push_back(e.word + (e.force ? " forced" : "") + (e.showHand ? " hand" : ""));
  });
  std::shared_ptr<GamePlayData> daily = Play(4, GameType::DAILY);
  // The event takes a plain pointer, while daily keeps the play data alive in this test.
  bus->Send(GameEvents::EnterLevel::Create(daily.get()));
  ASSERT_TRUE(m.IsIntroRuning("step16"));
  // The word is the text of step16's finish trigger: the guide shows the player the very word that
  // ends the step.
  EXPECT_EQ(guide, std::vector<std::string>{"sun forced hand"});
  // A request sent over the bus works like a direct TriggerIntro call, and "sun" ends step16.
  bus->Send(VIntroEvents::TriggerIntroEvent::Create(T::FindRightWord, std::string("sun")));
  EXPECT_FALSE(m.IsRuning());
  bus->Send(VUIEvents::DialogPopFinish::Create("Main_Shop_Dialog"));
  // This step starts and finishes on the same trigger record. The notification that starts it does
  // not end it as well.
  EXPECT_TRUE(m.IsIntroRuning("pop"));
  m.PauseIntro();
  // A pause hides the mask and leaves the guide open, so resuming needs no new guide.
  EXPECT_FALSE(guides.last->maskVisible);
  m.ResumeIntro();
  EXPECT_TRUE(guides.last->maskVisible);
  EXPECT_EQ(m.CurrentDialog(), static_cast<engine::Component*>(guides.last.Get()));
  bus->RemoveListener(shown);
}

}  // namespace
}  // namespace intro_test
