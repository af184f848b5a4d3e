// The tutorial on the whole game: the real screens and the real tutorial engine, with a guide that
// records what it is asked to show and lets the test press its got-it button or its target as the
// player's finger would (the lifted letter, button or decoration). The guides are plugged as the
// start-up list leaves the tutorial's task, so every notification of the run reaches them.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/routine/scheduler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_dump.h"
#include "foundation/core/init_task.h"
#include "foundation/ports/game_ports.h"
#include "foundation/ports/intro_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_unlock_object.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "spelling/boosters/game2_intro.h"
#include "spelling/screen/event_trigger.h"
#include "tap_player.h"
#include "tutorial/intro_manager.h"
#include "tutorial/main_intro_views.h"
#include "ui/intro/intro_highlight.h"
#include "ui/common/change_dialog.h"
#include "ui/common/main_dialog.h"

namespace flow_testing {
namespace {

// What the guides were asked to show, over the whole run: "step1 first", "step2-1 next".
struct GuideJournal {
  // Entries stay when a guide closes and when the game restarts within a test; a test that wants a
  // fresh list clears it itself.
  std::vector<std::string> shown;
  engine::Ref<MainIntroDialogBase> open;
  // Points into the open guide's own copy, so it must be null once that guide is destroyed; Close
  // sees to that.
  const VIntroStep* step = nullptr;  // the step the open guide shows
};

// A guide with no view and no animation: it writes its step to the journal and reports itself
// started from inside Init, so the tutorial engine moves on without waiting for a screen.
class RecordingGuide final : public MainIntroDialogBase {
 public:
  // A guide gets this call again for each step that follows in it, with isFirst false. The step is
  // copied before the journal points to it, since the argument need not outlive the call. The
  // callback runs last, so that whatever it sets off finds the journal up to date.
  void Init(const VIntroStep& s, bool isFirst, AfterStart after, std::vector<std::string>) override {
    journal->shown.push_back(s.Id + (isFirst ? " first" : " next"));
    step = s;
    journal->step = &step;
    after(step);
  }
  bool WaitingForStart() const override { return false; }
  void ReadyToStart() override {}
  void Reset() override {}
  void SetMaskVisible(bool) override {}
  void SetShowAnimation(bool) override {}
  void HideGotItButton() override {}

  // Set by Open right after the component is added. Init uses it unchecked, so it has to be in
  // place before the first step.
  GuideJournal* journal = nullptr;
  VIntroStep step;
};

// Hands the tutorial recording guides instead of dialogs. The manager owns this object, while the
// journal belongs to the test fixture, so a second manager after a restart writes to the same
// journal.
class RecordingGuides final : public IIntroGuides {
 public:
  explicit RecordingGuides(GuideJournal& journal) : journal(journal) {}
  MainIntroDialogBase* Open(IntroType type) override {
    // The type only picks the object's name; the recording is the same for all types.
    auto* guide = engine::GameObject::Create(DialogName(type))->AddComponent<RecordingGuide>();
    guide->journal = &journal;
    journal.open = guide;
    return guide;
  }
  void Close(MainIntroDialogBase& dialog, std::function<void()> onClosed) override {
    // The journal lets go of the guide before it is destroyed, because its step pointer leads into
    // it. onClosed comes last: a guide opened from there would otherwise have its fresh entries
    // wiped by these resets.
    journal.open.Reset();
    journal.step = nullptr;
    engine::Destroy(&dialog.gameObject());
    if (onClosed) onClosed();
  }

 private:
  GuideJournal& journal;
};

// Serves two kinds of test: those that start through StartGuided press recording guides by events,
// and those that use the plain start tap the shipped guides on the screen.
class TutorialScenario : public TapPlayer {
 protected:
  // These tests press the guides themselves.
  TutorialScenario() { followGuides_ = false; }
  void TearDown() override {
    // Done before the early return, so that a passing test also drops the callback, which holds a
    // pointer to this fixture.
    Unsubscribe();
    if (!HasFailure()) return;
    std::cout << "--- guides\n" << testing::PrintToString(guides_.shown) << "\n--- stack\n"
              << testing::PrintToString(StackNames()) << "\n--- interface tree\n" << engine::DumpUi(Eng().GetScene())
              << "\n--- routines\n" << Eng().Routines().Dump() << "\n";
  }

  // Starts the game with the recording guides behind the tutorial.
  void StartGuided() {
    // A subscription left from an earlier start would call back twice.
    Unsubscribe();
    token_ = InitTask::SubscribeTaskChanged([this](const std::string& tag) {
      if (tag != "video" || plugged_) return;  // the task after the tutorial's
      plugged_ = true;
      // The start-up queue announces "video" right after "intro", so this manager takes the place
      // of the one in the port before the later tasks and GameStart. It is initialised before it
      // is plugged, so nobody reaches it through Ports half ready.
      auto tutorial = std::make_unique<VIntroManager>(
          VIntroManager::Setup{.guides = std::make_unique<RecordingGuides>(guides_)});
      tutorial->Init();
      Ports::All().Plug(std::move(tutorial));
    });
    // Cleared before the start: left true from a run before the restart, it would make the
    // callback skip the plugging and still satisfy the check below.
    plugged_ = false;
    Start();
    ASSERT_TRUE(plugged_);
  }
  void StartGuidedReturning(int level) {
    StartGuided();
    // There is a record to change only after a first start, so the returning player is made in two
    // runs: start as new, write the level and save, then start again from the file. No tutorial
    // step is marked as done here.
    Record().Members().level = level;
    ASSERT_TRUE(Record().SaveToFile());
    RestartGuided();
  }
  // The subscription goes with the engine's queue, before the engine does.
  void RestartGuided() {
    StopJournal();
    Unsubscribe();
    Restart();
    StartGuided();
  }

  // False while no guide is open. It stays true after a press until the guide takes its next step
  // or closes.
  bool Showing(const std::string& id) const { return guides_.step && guides_.step->Id == id; }
  bool UntilShowing(const std::string& id) {
    return Until([&] { return Showing(id); }, 20);
  }
  // The got-it button of the open guide.
  void PressGotIt() {
    ASSERT_TRUE(guides_.open.Get());
    // The recording guide has no button to tap, so the event is sent directly. The frames after it
    // give the tutorial time to react.
    VEventManager::Instance()->Send(VIntroEvents::GotItButtonClickEvent::Create());
    Frames(2);
  }
  // The target the open guide lifts: its letter, its decoration or its button.
  void PressTarget() {
    ASSERT_TRUE(guides_.step);
    // A copy, because the press can move the guide to its next step, which overwrites the one the
    // journal points to, or close the guide altogether.
    VIntroStep step = *guides_.step;
    // The step's mask decides what is pressed: a letter in the grid, a decoration on the map, or,
    // for any other mask, the target button by its event.
    if (step.Mask == MaskType::ChooseLetter) {
      auto* screen = Top<PuzzleGame2Dialog>();
      ASSERT_NE(screen, nullptr);
      // The screen is asked which letter the step means, by the same step data the guide was
      // given. Exactly one match is required, so that the press is not ambiguous.
      std::vector<engine::RectTransform*> lifted = screen->ToolIntro->FindHighlights(step);
      ASSERT_EQ(lifted.size(), 1u) << step.Id;
      auto* letter = lifted[0]->GetComponent<EventTrigger>();
      ASSERT_NE(letter, nullptr);
      engine::PointerEventData tap;
      // Calls the letter's own handler without a raycast, so this says nothing about what covers
      // the letter; the tests with shipped guides check that.
      letter->OnPointerClick(tap);
    } else if (step.Mask == MaskType::MapDecoration) {
      std::vector<engine::GameObject*> lifted =
          LevelMapManager::Instance()->FindSceneObjects(LevelMapManager::kMapDecorationMask, step.MaskParam);
      ASSERT_EQ(lifted.size(), 1u) << "the decoration " << step.MaskParam;
      auto* deco = lifted[0]->GetComponent<MapUnlockObject>();
      ASSERT_NE(deco, nullptr);
      deco->Click(nullptr, "");
    } else {
      VEventManager::Instance()->Send(VIntroEvents::TriggerIntroEvent::Create(IntroTrigger::ClickTargetButton, step.Id));
    }
    Frames(2);
  }

  // From the map into a level, as the pre-level Play does: on the spelling screen, or the crossword's.
  template <class Screen = PuzzleGame2Dialog>
  void EnterLevel(int level) {
    // Set before the switch events, as it chooses which screen the level opens on: true for the
    // spelling screen, false when the template argument is PuzzleGameDialog.
    runtime_->NewGameMode = std::is_same_v<Screen, PuzzleGame2Dialog>;
    VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(level, false, "Main_Dialog"));
    // The level is asked for only when the map is on top and the switch to it has ended, as a
    // player could not press Play earlier.
    ASSERT_TRUE(Until([this] { return Top<MainLevelMapDialog>() && !Flow()->IsSwitchingToLevelMap(); }, 20));
    VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(level, "Main_Map_Dialog"));
    ASSERT_TRUE(Until([this] { return Top<Screen>() != nullptr; }, 20));
  }
  // The top dialog is looked up again every frame, so a dialog over the level counts as not
  // playable. Both conditions are needed: the screen must have started and must take touches. It
  // knows the spelling screen only; crossword tests wait on their own conditions.
  bool UntilPlayable() {
    return Until([this] {
      PuzzleGame2Dialog* s = Top<PuzzleGame2Dialog>();
      return s && s->Started && s->GetTouchEnabled();
    }, 20);
  }
  // The tutorial states of the record on disk, read as the next start would.
  bool DoneOnDisk(const std::string& id) const {
    class Rules final : public IRecordRules {
     public:
      int64_t NewPlayerGold() const override { return 0; }
      int MaxLevelID() const override { return VTableUtil::MaxLevelID(); }
    } rules;
    // A separate record is filled from the file, leaving the running game's record alone. The
    // rules are declared first so that they outlive the copy that points to them. The answer is
    // false both when there is no file and when the step is not recorded.
    UserData copy(RecordEnvironment{.rules = &rules});
    return copy.LoadFromFile() && copy.GetIntroState(id);
  }

  // May be called repeatedly: the token is emptied after use, so a second call does nothing.
  void Unsubscribe() {
    if (token_) InitTask::UnsubscribeTaskChanged(*token_);
    token_.reset();
  }

  GuideJournal guides_;
  std::optional<InitTask::Token> token_;
  bool plugged_ = false;
};

TEST_F(TutorialScenario, NewPlayersLevelOneSpellsNotUnderTheGuideAndTheStepsSurviveARestart) {
  ASSERT_NO_FATAL_FAILURE(StartGuided());
  // Works wherever the start leaves the player: the title's Play is tapped if the title is on top
  // and takes touches, and otherwise the loop only waits for the step.
  ASSERT_TRUE(Until([&] {
    if (auto* title = Top<MainDialog>(); title && title->GetTouchEnabled()) TapOn(title->View()->btnPlay.Get());
    return Showing("step1");
  }, 30)) << "step1 on level 1";
  auto* screen = Top<PuzzleGame2Dialog>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GameData->LevelId, 1);
  PressGotIt();

  for (const char* id : {"step2-1", "step2-2", "step2-3"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(UntilShowing(id));
    // Checked before each press, the last one included, so the screen must stay closed to play
    // through all three letters.
    EXPECT_FALSE(screen->Started) << "the screen waits for the last letter";
    EXPECT_FALSE(screen->GetTouchEnabled());
    PressTarget();
  }
  EXPECT_EQ(guides_.shown, (std::vector<std::string>{"step1 first", "step2-1 next", "step2-2 next", "step2-3 next"}))
      << "the letters' steps follow step1 in the guide it opened";
  // The word is spelled: touch and the pop-ups come once the last step is over.
  EXPECT_TRUE(Until([&] { return !guides_.open.Get() && (Top<PuzzleGame2Dialog>() != screen || screen->Started); }, 10));
  // First the running record, then the file, then a new run: the three places where a finished
  // step could get lost.
  for (const char* id : {"step1", "step2-1", "step2-2", "step2-3"}) EXPECT_TRUE(Record().GetIntroState(id)) << id;

  ASSERT_TRUE(Record().SaveToFile());
  for (const char* id : {"step1", "step2-3"}) EXPECT_TRUE(DoneOnDisk(id)) << id;
  ASSERT_NO_FATAL_FAILURE(RestartGuided());
  // Fetched after the restart, because StartGuided has plugged a new manager by then.
  ITutorial& tutorial = Ports::Tutorial();
  for (const char* id : {"step1", "step2-1", "step2-2", "step2-3"}) EXPECT_TRUE(tutorial.IsIntroFinished(id)) << id;
  EXPECT_FALSE(tutorial.IsIntroFinished("step28")) << "later steps are still to come";
}

TEST_F(TutorialScenario, LevelThreeGrantsBlastingOnceThenGuidesToItAndToTheHint) {
  ASSERT_NO_FATAL_FAILURE(StartGuidedReturning(3));
  VTableBooster::EntryPtr blasting = VTableManager::Instance().GetBoosterByID("blasting");
  ASSERT_TRUE(blasting && blasting->UnlockGift > 0);
  ASSERT_GT(blasting->UnlockLevel, 3) << "the gift is what unlocks it this early";
  // Shows that the unlock seen later comes from entering the level and was not in the record
  // before.
  EXPECT_FALSE(Record().GetItemHistoryStatus(ItemType::BLASTING));
  const int64_t before = Record().GetItemCount(ItemType::BLASTING);

  ASSERT_NO_FATAL_FAILURE(EnterLevel(3));
  ASSERT_TRUE(UntilShowing("step28"));
  EXPECT_TRUE(Record().GetItemHistoryStatus(ItemType::BLASTING)) << "unlocked at once";
  EXPECT_EQ(Record().GetItemCount(ItemType::BLASTING), before + blasting->UnlockGift);
  // Read while step28 is still on show and before its target is pressed, so the gift and its
  // record do not depend on the player finishing the guide.
  EXPECT_TRUE(Record().GetIntroState("step28")) << "granted: recorded with the entry";
  PressTarget();
  ASSERT_TRUE(UntilShowing("step3"));
  PressTarget();
  ASSERT_TRUE(UntilPlayable());
  EXPECT_EQ(guides_.shown, (std::vector<std::string>{"step28 first", "step3 next"}));
  EXPECT_TRUE(Record().GetIntroState("step3"));

  // Played again: neither the gift nor its guide come back.
  guides_.shown.clear();
  // Enters the level a second time in the same run; the cleared journal would show any guide that
  // came back.
  ASSERT_NO_FATAL_FAILURE(EnterLevel(3));
  ASSERT_TRUE(UntilPlayable());
  EXPECT_EQ(Record().GetItemCount(ItemType::BLASTING), before + blasting->UnlockGift);
  EXPECT_TRUE(guides_.shown.empty()) << testing::PrintToString(guides_.shown);
}

TEST_F(TutorialScenario, LevelEightShowsNoBoosterStep) {
  ASSERT_NO_FATAL_FAILURE(StartGuidedReturning(8));
  ASSERT_NO_FATAL_FAILURE(EnterLevel(8));
  // An empty journal means something only once the level is playable, since the entry is when the
  // booster guides open.
  ASSERT_TRUE(UntilPlayable());
  EXPECT_TRUE(guides_.shown.empty()) << testing::PrintToString(guides_.shown);
  // Not because they were done: the booster steps are still open, they only do not start here.
  for (const char* id : {"step3", "step28"}) EXPECT_FALSE(Ports::Tutorial().IsIntroFinished(id)) << id;
}

TEST_F(TutorialScenario, ClearingSixGuidesToTheWindmillThenThePreLevelDialogASecondLater) {
  ASSERT_NO_FATAL_FAILURE(StartGuidedReturning(6));
  ASSERT_NO_FATAL_FAILURE(EnterLevel(6));
  ASSERT_TRUE(UntilPlayable());
  SpellTheLevel(*Top<PuzzleGame2Dialog>());
  // Waits for touch as well as for the dialog, because TapOn gives up after three seconds if
  // something still covers the control.
  ASSERT_TRUE(Until([this] { return Top<VGameClearDialog>() && Top<VGameClearDialog>()->GetTouchEnabled(); }, 20));
  auto* clear = Top<VGameClearDialog>();
  // The clear dialog has two continue buttons; the tap goes to btnContinue if it is active in the
  // scene and to btnTapContinue otherwise.
  engine::Button* next = clear->View()->btnContinue && clear->View()->btnContinue->gameObject().ActiveInHierarchy()
                             ? clear->View()->btnContinue.Get()
                             : clear->View()->btnTapContinue.Get();
  TapOn(next);

  ASSERT_TRUE(Until([this] { return Showing("step22"); }, 30)) << "the map element step on the return";
  EXPECT_NE(Top<MainLevelMapDialog>(), nullptr);
  // The parameter by which PressTarget finds the decoration on the map.
  EXPECT_EQ(guides_.step->MaskParam, "7");
  // Has to be checked before the press, while the guide is up: the pre-level dialog must wait for
  // the step to end.
  EXPECT_FALSE(Seen("push Main_Pre_Game_Dialog"));
  PressTarget();
  ASSERT_TRUE(Until([this] { return !guides_.open.Get(); }, 10)) << "the reward taken ends the step";
  // Taken right after the wait that saw the guide close, so it is the start of the measured
  // second.
  const double ended = Now();
  EXPECT_TRUE(Record().GetIntroState("step22"));
  ASSERT_TRUE(Until([this] { return Seen("push Main_Pre_Game_Dialog"); }, 5));
  // The run makes 64 frames a game second, so the tolerance is two frames, 2/64 = 0.03125 s: the
  // dialog must be pushed between 0.96875 s and 1.03125 s after the step ended.
  EXPECT_NEAR(Find("push Main_Pre_Game_Dialog")->time - ended, 1.0, 2.0 / 64);
}

TEST_F(TutorialScenario, CrosswordHearsTheEntryTheRightWordsAndGuidesOnTheFirstExtraWord) {
  ASSERT_NO_FATAL_FAILURE(StartGuidedReturning(13));
  // Marked in the running record after the restart and before the map opens, so that the chest's
  // reward dialog does not come between the map and level 13.
  Record().SetSectionRewardTaken(100012);  // the first section's chest is not what this is about
  ASSERT_NO_FATAL_FAILURE(EnterLevel<PuzzleGameDialog>(13));
  auto* screen = Top<PuzzleGameDialog>();
  // A guide that opens against expectation is pressed away, so the wait can end and the check
  // after it names the step, where a timeout would not.
  ASSERT_TRUE(Until([&] {
    if (guides_.open.Get()) PressGotIt();
    return screen->Started() && !MainChangeDialog::IsShowing() && !Ports::Tutorial().IsRuning();
  }, 20));
  EXPECT_TRUE(guides_.shown.empty()) << "no step starts on this entry: " << testing::PrintToString(guides_.shown);
  GamePlayData& data = *screen->Data();
  ASSERT_FALSE(data.Puzzle.Extras.empty()) << "level 13 has extra words";
  ASSERT_FALSE(data.Answers().empty());
  // The word is handed straight to the screen's check instead of being drawn on the board.
  EXPECT_EQ(screen->CheckResult(data.Answers().front()->Content), LinkResult::RIGHT);
  // Gives a guide time to open; without these frames the next check would pass before the tutorial
  // could react.
  Frames(2);
  EXPECT_FALSE(guides_.open.Get()) << "a right word of a level guides to nothing";
  EXPECT_EQ(screen->CheckResult(data.Puzzle.Extras.front()), LinkResult::EXTRA);
  ASSERT_TRUE(UntilShowing("step29"));
  PressGotIt();
  EXPECT_TRUE(Until([&] { return !guides_.open.Get(); }, 5));
  EXPECT_TRUE(Record().GetIntroState("step29"));
}

// The shipped guides on level 1, played as a player would: the got-it button, then each letter the
// guide lifts above its dimming, tapped through the screen; the dimming takes a tap on any other letter.
TEST_F(TutorialScenario, LevelOneIsPlayedByTapsOnTheLettersTheGuideLifts) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* tutorial = dynamic_cast<VIntroManager*>(&Ports::Tutorial());
  ASSERT_NE(tutorial, nullptr);
  // Stricter than Showing: a shipped guide has an opening phase, and a tap counts only once that
  // is over and the guide takes touches.
  auto shown = [&](const std::string& id) {
    MainIntroDialogBase* g = tutorial->Guide();
    return g && g->Step().Id == id && !g->WaitingForStart() && g->GetTouchEnabled();
  };
  ASSERT_TRUE(Until([&] {
    if (auto* title = Top<MainDialog>(); title && title->GetTouchEnabled()) TapOn(title->View()->btnPlay.Get());
    return shown("step1");
  }, 30)) << "step1 on level 1";
  // Kept to prove further down that the letters' steps reuse this very guide.
  MainIntroDialogBase* guide = tutorial->Guide();
  EXPECT_EQ(guide->DialogName(), "Main_Guide_Dialog");
  auto* screen = Top<PuzzleGame2Dialog>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(guide->IntroView()->GotIt(), nullptr);
  Screenshot(Eng(), "guide_level1_step1.png");
  TapOn(guide->IntroView()->GotIt());

  for (const char* id : {"step2-1", "step2-2", "step2-3"}) {
    SCOPED_TRACE(id);
    // The step can be current before its letter is lifted, so the single target is waited for as
    // well.
    ASSERT_TRUE(Until([&] { return shown(id) && guide->HighlightTargets().size() == 1; }, 10));
    ASSERT_EQ(tutorial->Guide(), guide) << "the letters' steps follow in the guide step1 opened";
    VIntroHighlight* letter = guide->HighlightTargets()[0].Get();
    ASSERT_NE(letter, nullptr);
    // Being moved under the guide's own root is what puts the letter above the dimming.
    EXPECT_TRUE(letter->gameObject().IsDescendantOf(&guide->IntroView()->TempRoot->gameObject()));
    // Any letter left on the screen is under the dimming.
    auto* data = dynamic_cast<Game2PlayData*>(screen->GameData);
    // One letter is enough: the first that still shows and is not the lifted one is probed, then
    // the loop stops. With no such letter left it checks nothing.
    for (GridLetter* g : data->AllChooseLetters) {
      auto* other = dynamic_cast<Game2GridLetter*>(g);
      if (!other || !g->IsAppear() || &other->gameObject() == &letter->gameObject()) continue;
      engine::Vector3 c[4];
      dynamic_cast<engine::RectTransform&>(other->transform()).GetWorldCorners(c);
      // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 200) and (180,
      // 280) would give (140, 240).
      const engine::Vector2 at =
          VUIManager::Instance()->rootCanvas()->WorldToScreenPoint({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
      std::vector<engine::RaycastHit> hits = engine::EventSystem::Get().RaycastAll(at);
      ASSERT_FALSE(hits.empty());
      // Hits come topmost first, so the dimming in front means a tap there would not reach the
      // letter.
      EXPECT_EQ(hits.front().object, guide->IntroView()->MaskLayer.Get()) << other->gameObject().Path();
      break;
    }
    if (std::string(id) == "step2-1") {
      Eng().StepSeconds(5.5);  // the pointing hand shows after its wait
      Screenshot(Eng(), "guide_level1_letter_hand.png");
    }
    TapOn(letter);
  }
  // Spelling the word may clear the level and put another dialog on top. The pointer is therefore
  // compared with the top first and read only if they match, as the screen may be gone by then.
  ASSERT_TRUE(Until([&] { return !tutorial->Guide() && (Top<PuzzleGame2Dialog>() != screen || screen->Started); }, 10));
  for (const char* id : {"step1", "step2-1", "step2-2", "step2-3"}) EXPECT_TRUE(Record().GetIntroState(id)) << id;
  // The grid is looked at only if the screen is still there, for the same reason.
  if (Top<PuzzleGame2Dialog>() == screen)
    for (GridLetter* g : dynamic_cast<Game2PlayData*>(screen->GameData)->AllChooseLetters)
      if (auto* letter = dynamic_cast<Game2GridLetter*>(g))
        EXPECT_TRUE(letter->gameObject().IsDescendantOf(&screen->gameObject())) << "every letter went back";
}

// Level 3 under the shipped guides: the blasting and the hint buttons are lifted with an arrow each and
// tapped through the dimming, which ends their steps.
TEST_F(TutorialScenario, LevelThreeLiftsTheBoostersTheGuidesPointAt) {
  ASSERT_NO_FATAL_FAILURE(StartReturning(3));
  auto* tutorial = dynamic_cast<VIntroManager*>(&Ports::Tutorial());
  ASSERT_NE(tutorial, nullptr);
  ASSERT_NO_FATAL_FAILURE(EnterLevel(3));
  for (const char* id : {"step28", "step3"}) {
    SCOPED_TRACE(id);
    // The targets must be there too, since the first is read right after the wait.
    ASSERT_TRUE(Until([&] {
      MainIntroDialogBase* g = tutorial->Guide();
      return g && g->Step().Id == id && !g->WaitingForStart() && g->GetTouchEnabled() && !g->HighlightTargets().empty();
    }, 20));
    // Read again for each step, so the test does not rely on both boosters being shown by one
    // guide.
    MainIntroDialogBase* guide = tutorial->Guide();
    ASSERT_EQ(guide->HighlightTargets().size(), 1u);
    VIntroHighlight* button = guide->HighlightTargets()[0].Get();
    // The lifted button carries the id of the step it belongs to, which proves that the right
    // booster was raised.
    EXPECT_EQ(button->BindIntroStep, id);
    ASSERT_EQ(guide->Arrows().size(), 1u);
    EXPECT_TRUE(guide->Arrows()[0]->gameObject().ActiveSelf());
    Eng().StepSeconds(0.5);
    Screenshot(Eng(), (std::string("guide_level3_") + id + ".png").c_str());
    TapOn(button);
    // For step28 this holds at once, as it was recorded on entry with its gift; what shows that
    // its tap worked is the next round's wait for step3. For step3 the wait itself is the proof.
    ASSERT_TRUE(Until([&] { return Record().GetIntroState(id); }, 10));
  }
  ASSERT_TRUE(UntilPlayable());
}

// On the crossword under a shipped guide, in the left-hand layout: the mascot and the text box turn to
// the other side, and the board still hears touches through the dimming (it reads them itself).
TEST_F(TutorialScenario, TheCrosswordsBoardHearsTouchesUnderTheExtraWordGuide) {
  ASSERT_NO_FATAL_FAILURE(StartReturning(13));
  // Set before the level is entered, so the screen and the guide are built for the left hand; the
  // last line sets it back to 0.
  PrefsDefine::HandType.SetValue(1);
  Record().SetSectionRewardTaken(100012);
  auto* tutorial = dynamic_cast<VIntroManager*>(&Ports::Tutorial());
  ASSERT_NE(tutorial, nullptr);
  ASSERT_NO_FATAL_FAILURE(EnterLevel<PuzzleGameDialog>(13));
  auto* screen = Top<PuzzleGameDialog>();
  // An extra word checked during the entry could meet a tutorial that is still busy, so the level
  // has to be quiet first.
  ASSERT_TRUE(Until([&] { return screen->Started() && !MainChangeDialog::IsShowing() && !tutorial->IsRuning(); }, 20));
  GamePlayData& data = *screen->Data();
  ASSERT_FALSE(data.Puzzle.Extras.empty());
  EXPECT_EQ(screen->CheckResult(data.Puzzle.Extras.front()), LinkResult::EXTRA);
  ASSERT_TRUE(Until([&] {
    MainIntroDialogBase* g = tutorial->Guide();
    return g && g->Step().Id == "step29" && !g->WaitingForStart() && g->GetTouchEnabled();
  }, 10));
  MainIntroDialogBase* guide = tutorial->Guide();
  Eng().StepSeconds(0.5);
  Screenshot(Eng(), "guide_crossword_left_hand.png");
  // An alpha above one half tells real dimming from a mask that is there but nearly clear, which
  // would take touches all the same.
  EXPECT_GT(guide->IntroView()->MaskLayer->GetComponent<engine::Image>()->GetColor().a, 0.5f) << "the screen is dimmed";
  EXPECT_TRUE(guide->IntroView()->AssistLeft->ActiveSelf());
  EXPECT_FALSE(guide->IntroView()->AssistRight->ActiveSelf());
  engine::GameObject* board = screen->View()->touchArea.Get();
  ASSERT_NE(board, nullptr);
  // Probes the position of the touch area itself, where the board and the dimming overlap; the
  // board must come first although the guide is drawn over the screen.
  const engine::Vector2 at = VUIManager::Instance()->rootCanvas()->WorldToScreenPoint(board->transform().Position());
  std::vector<engine::RaycastHit> hits = engine::EventSystem::Get().RaycastAll(at);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object, board) << "the dimming passes the board's touches";
  // The counterpart to the probe before: at a screen point off the board the dimming must be in
  // front, so only the board is let through.
  std::vector<engine::RaycastHit> above = engine::EventSystem::Get().RaycastAll({540, 1700});
  ASSERT_FALSE(above.empty());
  EXPECT_EQ(above.front().object, guide->IntroView()->MaskLayer.Get()) << "the dimming takes touches elsewhere: " << above.front().object->Path();
  // A real tap, which also shows that the button can be reached above the dimming in this layout.
  TapOn(guide->IntroView()->GotIt());
  EXPECT_TRUE(Until([&] { return !tutorial->Guide(); }, 5));
  EXPECT_TRUE(Record().GetIntroState("step29"));
  PrefsDefine::HandType.SetValue(0);
}

}  // namespace
}  // namespace flow_testing
