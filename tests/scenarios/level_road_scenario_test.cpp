// The road of one level through the screen flow, on the whole game: the first start of a new player,
// the title of a returning one, the pre-level dialog's Play, the curtain and its timings, the level
// screen, the clear and what the clear dialog's continue asks for next.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/world/frame_renderer.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/input.h"
#include "flow_fixture.h"
#include "foundation/context/game_context.h"
#include "foundation/core/routine_manager.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "levelmap/level_map_context.h"
#include "levelmap/port_fakes.h"
#include "support/fake_ports.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/change_dialog.h"
#include "ui/common/main_dialog.h"
#include "ui/common/message_dialog.h"
#include "puzzle_dialogs/dictionary_dialog.h"
#include "puzzle_dialogs/extra_words_dialog.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/declared_dialogs.h"

namespace flow_testing {
namespace {

constexpr double kFrame = 1.0 / 64;

// The helpers act for the screens by calling the dialog stack and the event bus directly. They
// return void because gtest's ASSERT macros return from the function they stand in: a failed one
// marks the test as failed and leaves the helper, while the test body goes on.
class LevelRoad : public FlowScenario {
 protected:
  // What the pre-level dialog's Play does: the will-switch notice, the dialog closes, and 0.1 s later
  // the level is asked for.
  void PlayOnPreLevel(int level) {
    auto* pre = dynamic_cast<MainPreGameDialog*>(VUIManager::Instance()->GetTop());
    ASSERT_NE(pre, nullptr);
    // The helper writes this entry itself, as the zero point for the Between("Play", ...) checks;
    // it has to come before the notice and the delay.
    journal_.push_back({"Play", Now()});
    VEventManager::Instance()->Send(GameEvents::WillSwitchToPuzzleGame::Create());
    VUIManager::Instance()->PopDialog(pre);
    // The level is captured by value, since the lambda runs some frames after this helper has
    // returned.
    RoutineExtensions::DoDelay(
        [level] {
          VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(level, "Main_Pre_Game_Dialog"));
        },
        0.1f);
  }
  // A tap on the level's group on the map screen: its pre-level dialog.
  void TapGroupOnMap(int level) {
    std::unique_ptr<GroupInfo> group = LevelMapLogic::Instance()->GetGroupInfoByLevel(level);
    ASSERT_NE(group, nullptr);
    auto* map = dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop());
    ASSERT_NE(map, nullptr);
    // EnterGame is called directly and not through a touch, so a map still locked by its return
    // has to be caught here.
    ASSERT_TRUE(map->GetTouchEnabled()) << "the return has released the map";
    map->EnterGame(*group, "click");
  }
  // What a level screen does on its clear: it closes itself, then the clear is announced.
  void ClearLevelOnScreen() {
    VGameDialogBase* screen = VUIManager::Instance()->GetTop();
    ASSERT_NE(screen, nullptr);
    // The play is fetched while the screen is still up, and the pointer is captured by value
    // because the pop's callback runs on its own time. The clear has to go out from that callback,
    // so that the screen has closed before the clear dialog is asked for.
    GamePlayData* data = Flow()->CurrentPlay();
    ASSERT_NE(data, nullptr);
    VUIManager::Instance()->PopDialog(screen, [data] {
      VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(data));
    });
  }
  std::string ActiveMusic() const {
    VAudioManager* audio = VAudioManager::Instance();
    // No manager, no active source and a source without a clip all give an empty name, so a
    // comparison with a chapter's music fails with a readable message instead of crashing.
    engine::AudioSource* source = audio ? audio->ActiveBgmAudioSource.Get() : nullptr;
    return source && source->Clip() ? source->Clip()->Name() : "";
  }
};

// Within one frame after `expected`: delays end on the first frame at or past their time.
::testing::AssertionResult Near(double actual, double expected, double frames = 1) {
  // Coming early is a failure apart from rounding; `frames` widens just the late side. A delay of
  // 0.1 s is 6.4 frames, so it ends on the 7th, at 0.109375 s, inside the range 0.1 to 0.115625. A
  // chain of delays can lose part of a frame at each link, so longer roads pass 2 or 3.
  if (actual >= expected - 1e-9 && actual <= expected + frames * kFrame + 1e-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " s, expected " << expected << " s";
}

TEST_F(LevelRoad, NewPlayerIsInLevelOneInTheStartFrameAndTheLoadingGoesAfterItsInit) {
  // The -1 tells "the event never came" from "it came with no overlay up".
  int overlaysAtPreEnter = -1;
  // The listener has to be there before Start, because a new player's level is entered during the
  // start itself. It writes to a local by reference, so it is removed as soon as the start is
  // over.
  auto pre = VEventManager::Instance()->Listen<GameEvents::PreEnterLevel>(
      [&](auto&) { overlaysAtPreEnter = VUIManager::Instance()->OverlayDialogCount(); });
  Start();
  VEventManager::Instance()->RemoveListener(pre);
  EXPECT_TRUE(VGlobalValues::Current().IsNewUser);
  // A level started behind the curtain takes about 1.6 s from its request, so equal times show
  // that the curtain was skipped.
  EXPECT_EQ(Between("GameStart", "EnterLevel 1"), 0) << "no curtain for the first level";
  EXPECT_FALSE(Seen("push Main_Change_01_Dialog"));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Dialog2"}));
  auto* screen = dynamic_cast<PuzzleGame2Dialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GameData, nullptr);
  EXPECT_EQ(screen->GameData->LevelId, 1);
  EXPECT_TRUE(screen->GameData->IsNewest());
  EXPECT_EQ(overlaysAtPreEnter, 1) << "the loading overlay stands while the screen is set up";
  EXPECT_EQ(VUIManager::Instance()->OverlayDialogCount(), 0) << "and goes once the level screen is there";
  EXPECT_FALSE(Seen("push Main_Dialog"));
  EXPECT_TRUE(KivSDK::GameContext::Current().Prefs().HasKey(VGameLogic::kFirstEnterTimeKey));
}

// The tracker hears a level's first start once per install, with its level id, and the fresh event of
// an early level with it.
TEST_F(LevelRoad, ANewPlayersLevelStartIsTrackedOnce) {
  // The fake goes in before Start; plugged in later, it would miss the level start that belongs to
  // the startup.
  FakeTracking* tracking = Plugged<FakeTracking>();
  Start();
  // This enters level 1 a second time. The journal then holds two entries while the tracker must
  // still hold one, which separates "entered" from "first started".
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(1, "Game_Clear_Dialog"));
  // Whats matches the beginning of an entry, so the PreEnterLevel entries do not count here.
  EXPECT_EQ(Whats("EnterLevel"), (std::vector<std::string>{"EnterLevel 1", "EnterLevel 1"}));
  const std::vector<const TrackingEvent*> starts = tracking->Named("start_level");
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(starts[0]->parameters.size(), 1u);
  EXPECT_EQ(starts[0]->parameters[0].first, "levelId");
  EXPECT_EQ(starts[0]->parameters[0].second, TrackingEvent::Value{int32_t{1}});
  EXPECT_EQ(tracking->Named("fresh_start_1").size(), 1u);
}

TEST_F(LevelRoad, ReturningPlayerSeesTheTitleWithTheChapterMusic) {
  StartReturning(40);
  EXPECT_FALSE(VGlobalValues::Current().IsNewUser);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Main_Dialog"});
  EXPECT_EQ(VUIManager::Instance()->OverlayDialogCount(), 0);
  EXPECT_EQ(VGlobalValues::Current().GameState, "lobby");
  ChapterInfo* chapter = LevelMapLogic::Instance()->GetAvailableChapterByLvId(40);
  ASSERT_NE(chapter, nullptr);
  EXPECT_NE(chapter->Id(), 0);
  // The music source is read after this step, as during the fade the active clip need not yet be
  // the one expected.
  Eng().StepSeconds(3);  // the cross-fade to the chapter's music
  if (VAudioManager::Instance()->MusicEnabled()) EXPECT_EQ(ActiveMusic(), chapter->BgmRes);
  LevelMapManager* map = LevelMapManager::Instance();
  ASSERT_NE(map, nullptr);
  // The flow reaches the map through the context's scene, so this shows that the chapter checked
  // next is the one the flow itself works on.
  EXPECT_EQ(&LevelMapContext::Instance()->Scene(), map);
  EXPECT_EQ(map->GetChapterInfo(), chapter) << "the map holds the player's chapter";
  EXPECT_FALSE(Seen("PreEnterLevel 40"));
}

// Steps 1-5 of the road: title Play, the pre-level dialog, Play behind the curtain, the level screen,
// the clear and its record, and the continue that starts the next level at once.
TEST_F(LevelRoad, TitlePreLevelPlayCurtainLevelClearAndNextLevel) {
  const int level = 40;
  StartReturning(level);
  journal_.clear();
  VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(level, false, "Main_Dialog"));
  // The return to the map runs over several frames and keeps the map untouchable meanwhile;
  // TapGroupOnMap asserts that it has been released.
  Eng().StepSeconds(3);
  ASSERT_EQ(StackNames(), std::vector<std::string>{"Main_Map_Dialog"});
  TapGroupOnMap(level);
  ASSERT_EQ(StackNames(), (std::vector<std::string>{"Main_Map_Dialog", "Main_Pre_Game_Dialog"}));
  auto* pre = dynamic_cast<MainPreGameDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(pre->Group(), nullptr);
  EXPECT_TRUE(pre->Group()->Contain(level));

  PlayOnPreLevel(level);
  // Each flag lets its picture be taken once, on the first frame where its condition holds. The
  // loop makes 192 single frames, 3 s in all, well past the 1.7 s the level needs. The timings are
  // read from the journal afterwards, so they do not depend on where the pictures fall.
  bool curtainShot = false, midShot = false, screenShot = false;
  for (int i = 0; i < 3 * 64; ++i) {
    Frames(1);
    const Entry* asked = Find("SwitchToPuzzleGame 40 Main_Pre_Game_Dialog");
    if (!curtainShot && asked && Now() - asked->time >= 0.25) {
      curtainShot = true;  // the curtain has come in
      Screenshot(Eng(), "flow_curtain.png");
    }
    if (!midShot && Seen("push Game_Background_Dialog")) {
      midShot = true;
      Screenshot(Eng(), "flow_curtain_mid.png");
    }
    if (!screenShot && Seen("EnterLevel 40")) {
      screenShot = true;
      Screenshot(Eng(), "flow_level_screen.png");
    }
  }
  const std::string request = "SwitchToPuzzleGame 40 Main_Pre_Game_Dialog";
  // The times add up along the road: 0.1 s from Play to the request, then 1.6 s to the level, 1.7
  // s in all. The background comes at 0.9 s, while the curtain still covers the change. As an
  // example of the rounding, 0.9 s is 57.6 frames, so the push is due on the 58th, at 0.90625 s.
  EXPECT_TRUE(Near(Between("Play", request), 0.1));
  EXPECT_TRUE(Near(Between(request, "push Game_Background_Dialog"), 0.9));
  EXPECT_TRUE(Near(Between(request, "PreEnterLevel 40"), 1.6, 2));
  EXPECT_TRUE(Near(Between("Play", "EnterLevel 40"), 1.7, 3));
  EXPECT_EQ(Between("PreEnterLevel 40", "EnterLevel 40"), 0) << "the screen comes in one frame";
  // The background is set twice on this road but must be pushed once; a second push would leave
  // two of them on the stack.
  EXPECT_EQ(Whats("push Game"),
            (std::vector<std::string>{"push Game_Background_Dialog", "push Game_Dialog2"}));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Dialog2"}));
  // Index 0 is the bottom of the stack, where the background lies under the level screen.
  auto* background = dynamic_cast<GameBackgroundDialog*>(VUIManager::Instance()->FindDialogByIndex(0));
  EXPECT_FALSE(background->LastShownWithFade()) << "entering the level sets the background again, without the fade";
  EXPECT_EQ(OverlaysBesidesGuides(), 0) << "the curtain has gone";

  // Clear: the level screen closes itself; the clear dialog comes over the background.
  GamePlayData* play = Flow()->CurrentPlay();
  // Score and reward are read before the clear, because the clear changes the record and the check
  // needs the difference.
  const int scoreBefore = Record().Score();
  const int reward = play->RewardScore();
  ClearLevelOnScreen();
  Eng().StepSeconds(1);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Clear_Dialog"}));
  auto* clear = dynamic_cast<VGameClearDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(clear, nullptr);
  // The clear dialog must hold the very play that was cleared, so the pointers are compared and
  // not just the level ids.
  EXPECT_EQ(clear->Data(), play);
  EXPECT_EQ(Record().Level(), level + 1);
  EXPECT_EQ(Record().Score(), scoreBefore + reward);
  // The first-enter time belongs to the newest level while it is unfinished; clearing that level
  // removes it.
  EXPECT_FALSE(KivSDK::GameContext::Current().Prefs().HasKey(VGameLogic::kFirstEnterTimeKey));
  Screenshot(Eng(), "flow_clear_dialog.png");

  // Continue to the next level: the clear dialog closes, and the next screen comes at once over the
  // background still there.
  journal_.clear();
  // The request goes out from the pop's callback, so the clear dialog is off the stack before the
  // next screen is pushed. Coming from Game_Clear_Dialog, the level starts without a curtain,
  // which gives the 0 below.
  VUIManager::Instance()->PopDialog(clear, [] {
    VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(41, "Game_Clear_Dialog"));
  });
  Eng().StepSeconds(0.5);
  EXPECT_EQ(Between("SwitchToPuzzleGame 41 Game_Clear_Dialog", "EnterLevel 41"), 0);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Dialog2"}));
  EXPECT_FALSE(Seen("push Main_Change_01_Dialog"));
}

TEST_F(LevelRoad, ClearRecordsBySectionEndAndReplay) {
  StartReturning(1);
  const VTableSection::EntryPtr section = VTableManager::Instance().GetSectionByID(1);
  ASSERT_NE(section, nullptr);
  // The end level is read from the table, so the cases keep their meaning when the sections are
  // changed.
  const int end = section->EndLevel;
  struct Case {
    const char* name;
    int playerLevel;
    int played;
    bool sectionStamp;
    int levelAfter;
  };
  // If the section ended at level 8, the cases would be: a player at 8 clears 8, moves to 9 and
  // gets the section's stamp; a player at 7 clears 7, moves to 8 and gets none; a player at 11
  // replays 8, stays at 11 and gets none.
  for (const Case& c : {Case{"newest, section end", end, end, true, end + 1},
                        Case{"newest, inside the section", end - 1, end - 1, false, end},
                        Case{"replay", end + 3, end, false, end + 3}}) {
    SCOPED_TRACE(c.name);
    // The case before leaves its clear dialog on top, which would break the check below that no
    // clear dialog is there yet.
    VUIManager::Instance()->ClearAllDialogs();
    Record().Members().level = c.playerLevel;
    Record().Members().sectionCompleteTimestamp.clear();
    // The 7 here and the 5 below are markers. The clear of a replay resets the replay level to 0
    // and leaves the first-enter time alone; the clear of the newest level does the reverse,
    // keeping 7 and removing the time.
    PrefsDefine::LastReplayLevel.SetValue(7);
    KivSDK::GameContext::Current().Prefs().SetInt(VGameLogic::kFirstEnterTimeKey, 5);
    const int score = Record().Score();
    // Asked for from the clear dialog, the level starts inside Send, so the current play can be
    // read without stepping a frame.
    VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(c.played, "Game_Clear_Dialog"));
    GamePlayData* play = Flow()->CurrentPlay();
    ASSERT_EQ(play->LevelId, c.played);
    VUIManager::Instance()->PopDialog(VUIManager::Instance()->GetTop());
    Eng().StepSeconds(0.5);
    VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(play));
    // No frame has passed since the clear was sent, so the record does not wait for the dialog:
    // closing the game in between would not cost the player the progress held in it.
    EXPECT_EQ(Record().Level(), c.levelAfter) << "the record moves on before the clear dialog loads";
    EXPECT_EQ(dynamic_cast<VGameClearDialog*>(VUIManager::Instance()->GetTop()), nullptr);
    Eng().StepSeconds(1);
    // A replay pays no score. The play itself says whether it is one, and this still holds after
    // the record's level has moved on.
    EXPECT_EQ(Record().Score(), play->IsReplay() ? score : score + play->RewardScore());
    EXPECT_EQ(Record().GetSectionCompleteTimestamp(1) != 0, c.sectionStamp);
    EXPECT_EQ(PrefsDefine::LastReplayLevel.Value(), play->IsReplay() ? 0 : 7);
    EXPECT_EQ(KivSDK::GameContext::Current().Prefs().HasKey(VGameLogic::kFirstEnterTimeKey), play->IsReplay());
    EXPECT_NE(dynamic_cast<VGameClearDialog*>(VUIManager::Instance()->GetTop()), nullptr);
  }
}

// The clear dialog's continue: a finished section asks for the map 0.2 s later with the new-section
// flag; a level that unlocks a map feature asks for it without; the return ends in the pre-level
// dialog of the requested group over the map screen, and closing that leaves the map screen.
TEST_F(LevelRoad, ContinueToTheMapEndsInThePreLevelDialogOverTheMap) {
  StartReturning(10);
  // The second pass starts with the map and the pre-level dialog of the first still up. The same
  // two names must come out again, so a return replaces what is there and does not stack on it.
  for (bool newSection : {true, false}) {
    SCOPED_TRACE(newSection);
    journal_.clear();
    RoutineExtensions::DoDelay(
        [newSection] {
          VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(10, newSection, "Game_Clear_Dialog"));
        },
        0.2f);
    // No frame has passed since the delay was set, so this is its starting time.
    const double asked = Now();
    Eng().StepSeconds(0.5);
    const Entry* request = Find(newSection ? "SwitchToLevelMap 10 new Game_Clear_Dialog"
                                           : "SwitchToLevelMap 10 Game_Clear_Dialog");
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(Near(request->time - asked, 0.2));
    Eng().StepSeconds(8);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Main_Map_Dialog", "Main_Pre_Game_Dialog"}));
    EXPECT_EQ(Flow()->CurrentLevel(), 10);
    EXPECT_EQ(Flow()->FromPlace(), "Game_Clear_Dialog");
  }
  Screenshot(Eng(), "map_return_pre_level.png");
  auto* pre = dynamic_cast<MainPreGameDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(pre, nullptr);
  // The close goes through the real button, so the click handler of the dialog is covered as well.
  pre->View()->btnClose->Click();
  Eng().StepSeconds(1);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Main_Map_Dialog"});
  Screenshot(Eng(), "map_return_map_screen.png");
}

// A curtain that is gone at 0.5 s does not take the level start with it.
TEST_F(LevelRoad, AShortCurtainStillStartsTheLevel) {
  StartReturning(5);
  journal_.clear();
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(5, "Main_Map_Dialog"));
  EXPECT_TRUE(MainChangeDialog::IsShowing());
  Eng().StepSeconds(0.5);
  // The curtain is hidden long before the 1.6 s are over. The level must still come at its usual
  // time, which shows that the start does not hang on the curtain's life. The two steps make 2 s,
  // enough for 1.6 s and the two frames allowed.
  MainChangeDialog::Hide(nullptr);
  Eng().StepSeconds(1.5);
  EXPECT_TRUE(Near(Between("SwitchToPuzzleGame 5 Main_Map_Dialog", "EnterLevel 5"), 1.6, 2));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Dialog2"}));
}

// Each asset is reported as missing and a download request does nothing, so the state cannot
// change in the middle of a test.
class NotDownloaded final : public IRemoteAssets {
 public:
  RemoteAssetState GetRemoteAssetStatus(const std::string&) override { return RemoteAssetState::NeedToDownload; }
  void RequestForDownload(const std::string&) override {}
};

TEST_F(LevelRoad, AChapterWhoseMapIsNotDownloadedFallsBackToChapterOne) {
  StartReturning(200);
  ChapterInfo* chapter = LevelMapLogic::Instance()->GetAvailableChapterByLvId(200);
  // The player's own chapter must not be chapter 1, or the fallback could not be told from the
  // normal case.
  ASSERT_NE(chapter->Id(), 1);
  NotDownloaded assets;
  // The context keeps a plain pointer to this local, and the chapter is the shared one that other
  // lookups return. Both are put back at the end, before `assets` goes out of scope.
  LevelMapContext::Instance()->remoteAssets = &assets;
  chapter->IsOta = true;
  journal_.clear();
  VEventManager::Instance()->Send(GameEvents::SwitchToMainDialog::Create());
  EXPECT_EQ(Whats("prompt"), std::vector<std::string>{"prompt TID_CHAPTER_RES_NOT_DOWNLOADED"});
  EXPECT_TRUE(log_.Contains("[GameLogic] Remote asset is not downloaded:" + chapter->ResPath));
  EXPECT_EQ(Flow()->ChapterWithFallback(200)->Id(), 1);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Main_Dialog"}) << "the switch goes on with chapter 1";
  chapter->IsOta = false;
  LevelMapContext::Instance()->remoteAssets = nullptr;
}

TEST_F(LevelRoad, CrosswordScreenWhenTheSpellingModeIsOff) {
  StartReturning(5);
  // The mode is switched off before the request, as the flow picks the screen when the level is
  // entered. With it on, the other tests get Game_Dialog2.
  runtime_->NewGameMode = false;
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(5, "Game_Clear_Dialog"));
  auto* screen = dynamic_cast<PuzzleGameDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->DialogName(), "Game_Dialog");
  EXPECT_EQ(screen->Data()->LevelId, 5);
}

TEST_F(LevelRoad, FirstEnterTimeIsKeptOnReEntry) {
  StartReturning(5);
  engine::Prefs& prefs = KivSDK::GameContext::Current().Prefs();
  // A value no clock would give at this moment: if entering the level wrote the time again, 123
  // would be gone.
  prefs.SetInt(VGameLogic::kFirstEnterTimeKey, 123);
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(5, "Game_Clear_Dialog"));
  EXPECT_EQ(prefs.GetInt(VGameLogic::kFirstEnterTimeKey), 123);
  prefs.DeleteKey(VGameLogic::kFirstEnterTimeKey);
  // Level 3 lies below the player's level 5, so this is a replay. The key was deleted just before,
  // so its presence could come from nothing but this start.
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(3, "Game_Clear_Dialog"));
  EXPECT_FALSE(prefs.HasKey(VGameLogic::kFirstEnterTimeKey)) << "a replay writes no first time";
}

TEST_F(LevelRoad, BackKeyGoesToTheTopDialog) {
  StartReturning(5);
  Eng().StepSeconds(0.5);
  engine::Input::Get().QueueKey(engine::KeyCode::Escape, true);
  // A frame lies between press and release, so the press is seen on a frame of its own.
  Frames(1);
  engine::Input::Get().QueueKey(engine::KeyCode::Escape, false);
  Eng().StepSeconds(0.5);
  EXPECT_NE(dynamic_cast<VCommonMessageDialog*>(VUIManager::Instance()->GetTop()), nullptr)
      << "the title asks whether to quit";
}

TEST_F(LevelRoad, LevelTwoWordsAreTrackedOnceEach) {
  StartReturning(2);
  FakeTracking* tracking = Plugged<FakeTracking>();
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(2, "Game_Clear_Dialog"));
  GamePlayData* play = Flow()->CurrentPlay();
  // The word joins the list before the event goes out, as the game does it, so a listener that
  // counts the list sees the new word in it.
  auto found = [](GamePlayData* p, const char* word) {
    p->foundWords.push_back(word);
    VEventManager::Instance()->Send(GameEvents::FindRightWordInGame::Create(p, word, false));
  };
  found(play, "one");
  found(play, "two");
  // The list goes from two words back to one, so the next find is number two once more. The
  // tracker must not hear of a second word twice, although the word itself is a different one.
  play->foundWords.pop_back();
  found(play, "owt");  // the second word again, after a replay of the level
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(3, "Game_Clear_Dialog"));
  found(Flow()->CurrentPlay(), "three");
  EXPECT_EQ(tracking->Named("fresh_lv2_word1").size(), 1u);
  EXPECT_EQ(tracking->Named("fresh_lv2_word2").size(), 1u);
  EXPECT_EQ(tracking->Named("fresh_lv2_word3").size(), 0u) << "only level 2 counts";
}

// Remote data applied: the title again behind the loading overlay once the map has the player's
// chapter; ignored while the title is there.
TEST_F(LevelRoad, BackToTheTitleAfterNewDataLoadsTheChapterFirst) {
  StartReturning(40);
  // The recorder is a local held by the context as a plain pointer, so the real map is put back on
  // the last line of the test. It goes in after the start, which runs on the real map.
  MaplessLevelMap recorder;  // records what the flow asks of the map
  LevelMapContext::Instance()->scene = &recorder;
  VEventManager::Instance()->Send(GameEvents::BackToMainDialog::Create());
  EXPECT_EQ(VUIManager::Instance()->OverlayDialogCount(), 0) << "ignored while the title is on the stack";
  // From the map screen the level comes behind the curtain, so 2 s are stepped to get past its 1.6
  // s.
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(40, "Main_Map_Dialog"));
  Eng().StepSeconds(2);
  ASSERT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Dialog2"}));
  VEventManager::Instance()->Send(GameEvents::BackToMainDialog::Create());
  // Checked before any frame: the stack is emptied and the chapter asked for inside Send, while
  // the title waits until the map has answered.
  EXPECT_EQ(VUIManager::Instance()->DialogCount(), 0);
  EXPECT_EQ(VUIManager::Instance()->OverlayDialogCount(), 1) << "the loading overlay";
  MaplessLevelMap* map = &recorder;
  EXPECT_EQ(map->chapter, LevelMapLogic::Instance()->GetAvailableChapterByLvId(40));
  Eng().StepSeconds(2);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Main_Dialog"});
  EXPECT_EQ(VUIManager::Instance()->OverlayDialogCount(), 0);
  EXPECT_EQ(map->lastFocus, 40);
  EXPECT_EQ(map->lastSetLevel, 40);
  EXPECT_TRUE(log_.Contains("SetChapter complete"));
  LevelMapContext::Instance()->scene = LevelMapManager::Instance();
}

// The smaller requests: the dialogs they open with their arguments, the queue for the next map
// return, a map load on request, the quit, and the snapshots dropped when other data is applied.
TEST_F(LevelRoad, SmallerRequests) {
  StartReturning(5);
  MaplessLevelMap recorder;  // records what the flow asks of the map
  LevelMapContext::Instance()->scene = &recorder;
  VEventManager* bus = VEventManager::Instance();
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(5, "Game_Clear_Dialog"));
  GamePlayData* play = Flow()->CurrentPlay();
  // The flag passed here comes out as RewardHidden, and the dialog must hold the same play and not
  // a copy.
  bus->Send(GameEvents::OpenExtraDialog::Create(play, true));
  auto* extra = dynamic_cast<ExtraWordsDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->Data(), play);
  EXPECT_TRUE(extra->RewardHidden());
  bus->Send(GameEvents::OpenDictDialog::Create({"word", "sword"}, true));
  auto* dict = dynamic_cast<DictionaryDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->Words(), (std::vector<std::string>{"word", "sword"}));
  EXPECT_TRUE(dict->IsFromDictBtn());
  bus->Send(GameEvents::ShowSetting::Create());
  EXPECT_EQ(VUIManager::Instance()->GetTop()->DialogName(), "Main_Settings_Dialog");

  int ran = 0;
  // Both actions call `done` at once, so they would finish the moment they ran; `ran` staying 0
  // proves that they were just queued.
  bus->Send(GameEvents::PushActionAfterMapLoaded::Create([&ran](std::function<void()> done) { ++ran; done(); }));
  bus->Send(GameEvents::PushActionAfterMapLoaded::Create([&ran](std::function<void()> done) { ++ran; done(); }));
  EXPECT_EQ(Flow()->ActionQueue().size(), 2u);
  EXPECT_EQ(ran, 0) << "kept for the next return to the map";

  bool loaded = false;
  float progress = 0;
  ChapterInfo* chapter = LevelMapLogic::Instance()->GetChapInfoByChapId(2);
  // Both callbacks write to locals by reference, so the load has to answer before the test ends;
  // the two frames below see to that.
  bus->Send(GameEvents::LoadLevelMap::Create(chapter, [&] { loaded = true; }, [&](float p) { progress = p; }));
  EXPECT_FALSE(loaded) << "the map answers the next frame";
  Frames(2);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(progress, 1);
  MaplessLevelMap* map = &recorder;
  EXPECT_EQ(map->chapter, chapter);
  EXPECT_TRUE(map->visible);

  // This is a reference to the fake's counter, so it shows the quit sent on the next line. The
  // fake counts the exit, which lets the test go on.
  const int& exits = Plugged<ExitingPlatform>()->exits;
  bus->Send(GameEvents::GameQuit::Create());
  EXPECT_EQ(exits, 1);

  PrefsDefine::LastReplayLevel.SetValue(3);
  // A snapshot is put in place first; without it the check that the key is gone would pass even if
  // nothing were dropped.
  KivSDK::GameContext::Current().Prefs().SetString(GamePlayData::KEY_REPLAY_LEVEL, "3");
  bus->Send(GameEvents::OnApplyOtherUserData::Create());
  EXPECT_FALSE(KivSDK::GameContext::Current().Prefs().HasKey(GamePlayData::KEY_REPLAY_LEVEL))
      << "every level snapshot is dropped";
  LevelMapContext::Instance()->scene = LevelMapManager::Instance();
}

}  // namespace
}  // namespace flow_testing
