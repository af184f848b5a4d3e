// The return to the map on the whole game, with a recorder standing in for the map scene: which
// requests run, stop or are dropped, what a stopped run gives back, and how a run ends (the next
// chapter, the master level, the pre-level dialog and the pop-ups after it).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "daily/reward/main_reward_dialog.h"
#include "engine/assets/resources.h"
#include "flow_fixture.h"
#include "foundation/core/init_task.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_unlock_animation_dialog.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_events.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/port_fakes.h"
#include "support/fake_ports.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "ui/common/change_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/registry/popup_events.h"
#include "ui/widgets/clip_helpers.h"

namespace flow_testing {
namespace {

class Downloaded final : public IRemoteAssets {
 public:
  RemoteAssetState GetRemoteAssetStatus(const std::string&) override { return RemoteAssetState::Downloaded; }
  void RequestForDownload(const std::string&) override {}
};

class MapReturn : public FlowScenario {
 protected:
  void TearDown() override {
    if (VEventManager* bus = VEventManager::Instance())
      for (auto& l : own_) bus->RemoveListener(l);
    own_.clear();
    InitTask::UnsubscribeTaskChanged(taskToken_);
    if (LevelMapContext* context = LevelMapContext::Instance()) {
      context->scene = LevelMapManager::Instance();
      context->remoteAssets = nullptr;
    }
  }

  // A returning player at `level` whose map is the recorder; every task start and the map-return
  // events go to the journal.
  void Begin(int level) {
    StartReturning(level);
    PastTheTutorial();
    LevelMapContext::Instance()->scene = &map_;
    LevelMapContext::Instance()->remoteAssets = &downloaded_;
    map_.chapter = LevelMapLogic::Instance()->GetAvailableChapterByLvId(level);  // the map shows it already
    journal_.clear();
    taskToken_ = InitTask::SubscribeTaskChanged([this](const std::string& tag) { journal_.push_back({"task " + tag, Now()}); });
    VEventManager* bus = VEventManager::Instance();
    auto note = [this](std::string what) { journal_.push_back({std::move(what), Now()}); };
    own_ = {
        bus->Listen<GameEvents::TriggerPopup>([note](GameEvents::TriggerPopup& e) {
          auto* args = dynamic_cast<GameEvents::MapDialogPopupArgs*>(e.popupArgs.get());
          note(std::string("TriggerPopup ") + std::string(PopupConditionName(e.condition)) +
               (args && args->fromClosePreGame ? " closed" : ""));
        }),
        bus->Listen<LevelMapEvents::ShowDecorationTalk>([note](LevelMapEvents::ShowDecorationTalk& e) {
          note("talk " + std::to_string(static_cast<int>(e.state)) + (e.automatic ? " auto" : ""));
        }),
        bus->Listen<LevelMapEvents::TakeChapterDecorationRewardByLevel>(
            [note](auto& e) { note("TakeChapterDecorationRewardByLevel " + std::to_string(e.level)); }),
    };
  }
  void Ask(int level, bool unlockNewSection, const std::string& from) {
    VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(level, unlockNewSection, from));
  }
  // Steps `seconds`, collecting every reward dialog that has come up.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
      Frames(1);
      // The curtains are overlays, which the push journal does not see.
      MainChangeDialog* curtain = MainChangeDialog::Current();
      if (curtain && curtain != lastCurtain_) journal_.push_back({"curtain " + curtain->DialogName(), Now()});
      lastCurtain_ = curtain;
      if (auto* reward = dynamic_cast<MainRewardDialog*>(VUIManager::Instance()->GetTop()); reward && !reward->Collected()) {
        rewardTakenAtPush_ = rewardTakenAtPush_ || Record().IsSectionRewardTaken(pendingChest_);
        reward->OnClose();
      }
    }
  }
  // An action that holds its task until the test answers it.
  void QueueHeldAction(const std::string& name) {
    VEventManager::Instance()->Send(GameEvents::PushActionAfterMapLoaded::Create([this, name](std::function<void()> done) {
      journal_.push_back({"action " + name, Now()});
      held_[name] = std::move(done);
    }));
  }
  std::vector<std::string> Tasks() const { return Whats("task "); }
  MainLevelMapDialog* MapScreen() const {
    return dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->FindDialogByName("Main_Map_Dialog"));
  }
  bool MapReleased() const { return MapScreen() && MapScreen()->GetTouchEnabled(); }
  bool PreLevelOnTop() const { return dynamic_cast<MainPreGameDialog*>(VUIManager::Instance()->GetTop()) != nullptr; }

  MaplessLevelMap map_;
  Downloaded downloaded_;
  InitTask::Token taskToken_ = 0;
  std::vector<std::shared_ptr<VEventListener>> own_;
  std::map<std::string, std::function<void()>> held_;
  MainChangeDialog* lastCurtain_ = nullptr;
  int pendingChest_ = 0;
  bool rewardTakenAtPush_ = false;
};

// Equal requests are dropped while one runs; a different one stops it and is not remembered, so a
// third equal to it restarts the run; after the end an equal request runs again; a level start stops
// a run for good.
TEST_F(MapReturn, AcceptanceOfRequests) {
  Begin(5);
  QueueHeldAction("hold");
  Ask(5, false, "Game_Dialog");
  Run(2);
  ASSERT_TRUE(Flow()->IsSwitchingToLevelMap());
  EXPECT_EQ(Tasks().back(), "task pending action0");
  Ask(5, false, "Game_Dialog");
  EXPECT_EQ(log_.Count("duplcate request for switch to level map"), 1);
  EXPECT_EQ(Whats("action").size(), 1u) << "the equal request was dropped";

  journal_.clear();
  Ask(5, false, "Main_Dialog");  // different: the first run stops, its held action goes on waiting
  EXPECT_TRUE(Flow()->IsSwitchingToLevelMap());
  EXPECT_FALSE(Flow()->LastSwitchData().fromPlace) << "the stop forgets the request";
  journal_.clear();
  Ask(5, false, "Main_Dialog");  // so a third, equal to the second, restarts the run
  EXPECT_EQ(log_.Count("duplcate request for switch to level map"), 1);
  Run(3);
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"task loading chapter", "task show map dialog"}));
  EXPECT_FALSE(Flow()->IsSwitchingToLevelMap());
  EXPECT_TRUE(log_.Contains("OnSwitchToMapFinished"));
  EXPECT_FALSE(Flow()->LastSwitchData().fromPlace) << "the end clears the remembered request";

  journal_.clear();
  Ask(5, false, "Main_Dialog");  // equal to the one that ended: it runs
  Run(3);
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"task loading chapter", "task show map dialog"}));

  journal_.clear();
  QueueHeldAction("second");
  Ask(5, false, "Game_Dialog");
  Run(2);
  ASSERT_TRUE(Flow()->IsSwitchingToLevelMap());
  VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(5, "Main_Pre_Game_Dialog"));
  EXPECT_FALSE(Flow()->IsSwitchingToLevelMap());
  held_["second"]();  // an answer after the stop changes nothing
  Run(3);
  EXPECT_EQ(Tasks().back(), "task pending action0");
  EXPECT_FALSE(Seen("TriggerPopup MAP_DIALOG")) << "a stopped run never ends";
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Game_Background_Dialog", "Game_Dialog2"}));
}

// A stopped run gives back the queued actions whose task never started, ahead of newer ones.
TEST_F(MapReturn, StoppedRunGivesBackTheActionsItDidNotStart) {
  Begin(5);
  QueueHeldAction("first");
  QueueHeldAction("second");
  Ask(5, false, "Main_Dialog");
  Run(1);
  ASSERT_EQ(Whats("action"), std::vector<std::string>{"action first"});
  QueueHeldAction("third");
  Ask(5, false, "Game_Dialog");
  Run(3);
  EXPECT_EQ(Whats("action"), (std::vector<std::string>{"action first", "action second"}));
  held_["second"]();
  Run(0.5);
  EXPECT_EQ(Whats("action"), (std::vector<std::string>{"action first", "action second", "action third"}));
  EXPECT_EQ(Tasks().back(), "task pending action0");
  held_["third"]();
  Run(3);
  EXPECT_FALSE(Flow()->IsSwitchingToLevelMap());
  EXPECT_TRUE(Flow()->ActionQueue().empty());
}

// The title stops a running return: no map dialog comes over it.
TEST_F(MapReturn, TitleStopsARunningReturn) {
  Begin(5);
  QueueHeldAction("hold");
  QueueHeldAction("later");
  Ask(5, false, "Game_Dialog");
  Run(2);
  ASSERT_TRUE(Flow()->IsSwitchingToLevelMap());
  VEventManager::Instance()->Send(GameEvents::SwitchToMainDialog::Create());
  EXPECT_FALSE(Flow()->IsSwitchingToLevelMap());
  held_["hold"]();
  Run(3);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Main_Dialog"});
  EXPECT_EQ(Flow()->ActionQueue().size(), 1u) << "only the action that had not started is given back";
}

// Before any level was located, a request for no level shows the player's level; it places no view.
TEST_F(MapReturn, NoLevelBeforeAnyWasLocatedShowsThePlayersLevel) {
  Begin(30);
  ASSERT_EQ(Flow()->CurrentLevel(), -1);
  Ask(-1, false, "Daily_Challenge_Dialog");
  EXPECT_EQ(Flow()->CurrentLevel(), 30);
  EXPECT_EQ(map_.calls, std::vector<std::string>{}) << "no view placed";
  Run(3);
  EXPECT_EQ(map_.chapter, LevelMapLogic::Instance()->GetAvailableChapterByLvId(30));
  EXPECT_FALSE(Seen("curtain Main_Change_Dialog"));
  EXPECT_FALSE(Seen("curtain Main_Change_01_Dialog"));
}

// After a clear in the middle of a section: the groups passed, the pre-level dialog of the next
// level's group, and the pop-ups only once that dialog is closed; then the decoration's line.
TEST_F(MapReturn, AfterAClearThePreLevelDialogThenThePopups) {
  Begin(11);
  LevelMapLogic::Instance()->SyncLevelData(7, false);  // the map last showed level 7
  Ask(11, false, "Game_Clear_Dialog");
  for (int i = 0; i < 64 * 6 && !Seen("task increase path10"); ++i) Run(1.0 / 64);
  ASSERT_NE(MapScreen(), nullptr);
  EXPECT_FALSE(MapReleased()) << "no touch while the map animates";
  Run(6);
  EXPECT_TRUE(MapReleased());
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"task show loading", "task loading chapter", "task show map dialog",
                                               "task finish level9", "task map unlock animation10",
                                               "task increase path10"}));
  EXPECT_TRUE(Seen("curtain Main_Change_01_Dialog")) << "the same chapter: the quick curtain";
  ASSERT_TRUE(PreLevelOnTop());
  auto* pre = dynamic_cast<MainPreGameDialog*>(VUIManager::Instance()->GetTop());
  EXPECT_EQ(pre->Group()->Id, 3);
  EXPECT_EQ(pre->OpenReason(), "auto");
  EXPECT_FALSE(Seen("TriggerPopup MAP_DIALOG")) << "no pop-ups while the pre-level dialog is up";
  for (const char* call : {"FinishCurrentLevel 9", "CheckUnlock 10", "IncreasePath 10", "FocusCurrentLevel",
                           "MoveToLevel 11", "AutoTakeDecoUnlockReward 11"})
    EXPECT_NE(std::find(map_.calls.begin(), map_.calls.end(), call), map_.calls.end()) << call;
  pre->View()->btnClose->Click();
  Run(2);
  EXPECT_TRUE(Seen("TriggerPopup MAP_DIALOG closed"));
  const bool challengeOpen = Record().Level() >= VTableUtil::GameConfig()->DailyUnlockLevel;
  EXPECT_TRUE(Seen(challengeOpen ? "talk 9 auto" : "talk 8 auto")) << "after the pop-ups, a decoration speaks";
}

// Not after a clear: straight to the player's level, the map released and the pop-ups; the title's
// return greets.
TEST_F(MapReturn, FromTheTitleThePopupsComeAtOnce) {
  Begin(5);
  Ask(5, false, "Main_Dialog");
  Run(3);
  EXPECT_FALSE(PreLevelOnTop());
  EXPECT_TRUE(Seen("TriggerPopup MAP_DIALOG"));
  EXPECT_FALSE(Seen("TriggerPopup MAP_DIALOG closed"));
  EXPECT_TRUE(Seen("talk 5 auto"));
  EXPECT_TRUE(MapReleased());
  EXPECT_EQ(map_.calls.back(), "MoveToLevel 5");
}

// The chapter's last chest: it is taken when its dialog is pushed, the tutorial hears its collect and
// its close, the next chapter opens, and a second run loads chapter 2 behind the slow curtain and ends
// in the pre-level dialog of level 25.
TEST_F(MapReturn, ChapterEndLoadsTheNextChapterInASecondRun) {
  Begin(25);
  FakeTutorial* tutorial = Plugged<FakeTutorial>();
  LevelMapLogic* journey = LevelMapLogic::Instance();
  ChapterInfo* first = journey->GetChapInfoByChapId(1);
  ChapterInfo* second = journey->GetChapInfoByChapId(2);
  ASSERT_EQ(journey->GetAvailableChapterByLvId(25), first) << "chapter 1 until its last chest is taken";
  pendingChest_ = 100024;
  map_.chapter = first;
  journey->SyncLevelData(22, false);
  Ask(25, true, "Game_Clear_Dialog");
  Run(12);
  EXPECT_TRUE(rewardTakenAtPush_) << "taken as its dialog came up";
  std::vector<IntroTrigger> chest;
  for (const FakeTutorial::Trigger& t : tutorial->triggers)
    if (t.kind == IntroTrigger::TakeSectionReward || t.kind == IntroTrigger::TakeSectionRewardFinished)
      chest.push_back(t.kind);
  EXPECT_EQ(chest, (std::vector<IntroTrigger>{IntroTrigger::TakeSectionReward, IntroTrigger::TakeSectionRewardFinished}));
  EXPECT_TRUE(Seen("TakeChapterDecorationRewardByLevel 24"));
  EXPECT_TRUE(Seen("SwitchToLevelMap 25 Game_Clear_Dialog"));
  EXPECT_EQ(map_.chapter, second);
  EXPECT_TRUE(Seen("curtain Main_Change_Dialog")) << "another chapter: the slow curtain";
  const std::vector<std::string> tasks = Tasks();
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "task loading chapter"), 2);
  EXPECT_NE(std::find(tasks.begin(), tasks.end(), "task increase reward path100024"), tasks.end());
  // The chest's light holds the queue 0.75 s when it unlocks a map part, else a frame; its reward
  // holds it until 0.5 s after the dialog has closed.
  const double light = journey->GetLvInfoByLvId(100024)->IsUnlockLevel() ? 0.75 : 1.0 / 64;
  const double lit = Between("task refresh reward box state", "task map unlock animation25");
  EXPECT_GE(lit, light);
  EXPECT_LE(lit, light + 2.0 / 64);
  EXPECT_GT(Between("task open reward box", "task increase path25"), 0.5);
  ASSERT_TRUE(PreLevelOnTop());
  EXPECT_EQ(dynamic_cast<MainPreGameDialog*>(VUIManager::Instance()->GetTop())->Group()->Id, 8);
}

// The master level opens: its effect over the map, then the message box; closing the box starts the
// pop-ups.
TEST_F(MapReturn, MasterUnlockShowsTheEffectThenTheBox) {
  Begin(5);
  const int master = VTableUtil::MaxLevelID() + 1;
  Record().Members().level = master;
  LevelMapLogic* journey = LevelMapLogic::Instance();
  map_.chapter = journey->GetAvailableChapterByLvId(master);
  journey->SyncLevelData(master, false);
  Ask(master, true, "Game_Clear_Dialog");
  Run(8);
  EXPECT_TRUE(log_.Contains("OnSwitchToMapFinished"));
  EXPECT_FALSE(log_.Contains("no master unlock effect"));
  EXPECT_EQ(map_.lastRefresh, master);
  auto* box = dynamic_cast<VCommonMessageDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(Seen("TriggerPopup MAP_DIALOG"));
  box->OnButton(VCommonMessageDialog::ButtonName::CLOSE);
  Run(2);
  EXPECT_TRUE(Seen("TriggerPopup MAP_DIALOG closed"));
}

// A young player whose tutorial does not take the map element: no pre-level dialog, but the map is
// released and the pop-ups run.
TEST_F(MapReturn, YoungPlayerWithoutTheMapElementStepStillGetsThePopups) {
  Begin(4);
  const std::vector<IntroTrigger>& triggers = Plugged<OpenStepsTutorial>(std::set<std::string>{"step22"})->triggers;
  Ask(4, false, "Game_Clear_Dialog");
  Run(4);
  EXPECT_EQ(triggers, std::vector<IntroTrigger>{IntroTrigger::MapElementUnlock});
  EXPECT_FALSE(PreLevelOnTop());
  EXPECT_TRUE(MapReleased()) << "the map is not left untouchable";
  EXPECT_TRUE(Seen("TriggerPopup MAP_DIALOG"));
}

}  // namespace
}  // namespace flow_testing

namespace flow_testing {
namespace {

// The map-change flourish: no dimming, its clip from the start, the callback when the clip's length
// has passed; the master effect plays its default clip through its ShowMoveShowObject.
TEST_F(MapReturn, UnlockAnimationAndMasterEffectPlayTheirClips) {
  Begin(5);
  auto* flourish = VUIManager::Instance()->PushDialog<MainUnlockAnimationDialog>(MainUnlockAnimationDialog::kAssetName);
  ASSERT_NE(flourish, nullptr);
  EXPECT_EQ(flourish->BlackMaskOpacity(), 0);
  double endedAt = -1;
  const double start = Now();
  flourish->Play([&] { endedAt = Now(); });
  Run(0.75);
  Screenshot(Eng(), "map_change_flourish.png");
  Run(1);
  EXPECT_NEAR(endedAt - start, 1.5, 2.0 / 64);

  VGameDialogBase* top = VUIManager::Instance()->GetTop();
  engine::GameObject* effect =
      Eng().GetResources().Instantiate("Templates/master_level_unlock", top->SceneObject());
  ASSERT_NE(effect, nullptr);
  auto* show = effect->GetComponentInChildren<ShowMoveShowObject>(true);
  ASSERT_NE(show, nullptr);
  ASSERT_NE(show->anime.Get(), nullptr);
  EXPECT_TRUE(show->anime->IsPlaying("master_level_unlock"));
  Run(0.8);
  Screenshot(Eng(), "master_level_unlock.png");
}

}  // namespace
}  // namespace flow_testing
