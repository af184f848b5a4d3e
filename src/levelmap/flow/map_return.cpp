// The return to the map: accepting a request, building its named tasks on the start-up task queue
// and the tasks' work. Each task reaches its completion through a weak handle, so a completion that
// arrives after its run was stopped (a map animation or a dialog that goes on) does nothing.
#include <deque>
#include <memory>
#include <string>

#include "daily/reward/main_reward_dialog.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/dialogs/main_unlock_animation_dialog.h"
#include "levelmap/flow/game_logic.h"
#include "levelmap/map_return_plan.h"
#include "levelmap/flow/map_screen_link.h"
#include "levelmap/from_place_define.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_events.h"
#include "levelmap/level_map_logic.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "puzzle_dialogs/round_tracking.h"
#include "puzzle/model/game_play_data.h"
#include "ui/common/change_dialog.h"
#include "ui/stack/ui_manager.h"

// The working state of one return. The task closures and the logic's `run` share it by shared_ptr,
// so a closure still held by a late callback keeps valid data after `run` has been reset.
struct MapReturnRun {
  GameEvents::SwitchToLevelMap::MapArgs args;
  std::string from;  // the from-place, empty when none
  ChapterInfo* chapter = nullptr;
  // Fixed when the request is accepted. It decides whether the map is focused at once or in
  // ShowMapDialog, and a map to load also rules out the fast curtain.
  bool needLoadMap = false;
  std::unique_ptr<GroupInfo> lastGroup, currGroup;  // of the map's synced last level and of the located one
  // Taken from the queue for this run's "pending action" tasks; each leaves when its task starts.
  std::deque<VGameLogic::PendingAction> actions;
};

namespace {

using Done = std::function<void()>;

ILevelMapScene& Scene() { return LevelMapContext::Instance()->Scene(); }
UserData& Record() { return *LevelMapContext::Instance()->record; }

// MASTER above the highest level, NEWEST for the player's level, REPLAY otherwise.
GameType GameTypeOf(int level) {
  // The MASTER test comes first because a player who has finished the table is himself above the
  // highest level: with a highest level of 500 and a player at 501, level 501 is MASTER, not
  // NEWEST.
  if (level > VTableUtil::MaxLevelID()) return GameType::MASTER;
  return level == Record().Level() ? GameType::NEWEST : GameType::REPLAY;
}

// Queues work that reports its end through the callback it is handed. The queue waits for that
// call, so each path through a task's work has to reach it, also the paths where there is nothing
// to do.
void AddTask(std::string name, std::function<void(Done)> work) {
  InitTask::AddTask(
      [work = std::move(work)](InitTask& task) {
        std::weak_ptr<InitTask> weak = task.weak_from_this();
        work([weak] {
          if (std::shared_ptr<InitTask> t = weak.lock()) t->Done();
        });
      },
      std::move(name), 1);
}

}  // namespace

// --- accepting a request -----------------------------------------------------------------------

void VGameLogic::SwitchToLevelMap(const GameEvents::SwitchToLevelMap& evt) {
  // A repeat is recognised by comparing its arguments with the saved ones.
  // ClearSwitchToLevelMapTask empties those, also at the normal end of a return, so the same
  // request is accepted again later.
  if (lastSwitchData.Equals(evt.Args)) {
    engine::Log::Warning("[GameLogic][SwitchToLevelMap] duplcate request for switch to level map");
    return;
  }
  lastSwitchData = evt.Save();
  if (switchRoutine) {
    engine::Log::Warning("[GameLogic][SwitchToLevelMap] a switch to level map is already running: it stops");
    // Has to come before the new run takes the queue further down: it puts the stopped run's
    // unstarted actions back into actionQueue, and the swap then hands them to the new run.
    ClearSwitchToLevelMapTask();
  }
  LevelMapLogic* journey = LevelMapLogic::Instance();
  journey->TryToRefreshDecoRwardState();
  fromPlace = evt.Args.fromPlace;
  // -1 means the request names no level, and the level located by an earlier request stays
  // current.
  if (evt.locateLevel() != -1) currentLevel = evt.locateLevel();
  // Before any level was located there is no level to show: the player's level stands for it.
  if (currentLevel < 1) currentLevel = Record().Level();

  const GameType type = GameTypeOf(currentLevel);
  auto request = std::make_shared<MapReturnRun>();
  request->args = evt.Save();
  request->from = fromPlace.value_or("");
  bool fellBack = false;
  request->chapter = ChapterWithFallback(currentLevel, &fellBack, "[GameLogic][SwitchToLevelMap]");
  request->needLoadMap = Scene().IsDifferentMap(request->chapter);
  if (!request->needLoadMap) Scene().SetVisible(true);
  // Both groups are looked up before any task runs, because the FinishLevel tasks sync the map's
  // level data as they go. Read later, the last group could no longer tell where the player came
  // from.
  request->lastGroup = journey->GetGroupInfoByLevel(journey->LastLevel());
  request->currGroup = journey->GetGroupInfoByLevel(currentLevel);
  // A map still to load has no points to focus yet: ShowMapDialog focuses it once it is built.
  if (!request->needLoadMap)
    FocusLevelMap(request->chapter, request->lastGroup.get(), request->currGroup.get(), evt.locateLevel() != -1);

  // The task queue is shared with the start-up, so anything left in it would run as part of this
  // return.
  InitTask::Clear();
  // The new run's list is empty, so the swap leaves actionQueue empty and ready for actions that
  // arrive during the return; those wait for the next one. It must precede AddMapReturnTasks,
  // which plans by the number of actions taken.
  request->actions.swap(actionQueue);
  AddMapReturnTasks(request);

  // The chest is tested now and not at the end of the return, since the OpenRewardBox task marks
  // it as taken on the way. Example: the chapter shown ends at 40, the player is at 41 and the
  // chest found for 40 is untaken, so unlockChapter is set. The follow-up request for 41 then
  // finds the chest taken and does not unlock again.
  const LevelInfo* chest = journey->GetRewardLevelInfo(currentLevel - 1);
  const bool chestWaits = chest && !Record().IsSectionRewardTaken(chest->LevelId);
  unlockChapter = !fellBack && request->chapter && type == GameType::NEWEST &&
                  currentLevel > request->chapter->EndLevel() && chestWaits;
  // Reaching a master level is not enough: the request must also ask for the new section, so a
  // plain visit does not play the unlock effect. It excludes unlockChapter, which needs the type
  // NEWEST.
  unlockMaster = type == GameType::MASTER && currentLevel > VTableUtil::MaxLevelID() && evt.unlockNewSection();

  run = request;
  engine::Ref<VGameLogic> self(this);
  // Subscribed before the routine starts, so the finish is heard however quickly the tasks
  // complete. The token is kept because the queue serves others too, and a subscription left
  // behind would answer their finish as well.
  finishToken = InitTask::SubscribeFinish([self] {
    if (VGameLogic* logic = self.Get()) logic->OnSwitchToMapFinished();
  });
  switchRoutine = StartRoutine(InitTask::Execute());
}

// Serves both a stop midway and the normal end. At the normal end OnSwitchToMapFinished has
// already emptied switchRoutine, so the first block is skipped and just the bookkeeping is undone.
// A finishToken of 0 means that nothing is subscribed.
void VGameLogic::ClearSwitchToLevelMapTask() {
  if (switchRoutine) {
    StopRoutine(switchRoutine);
    InitTask::Clear();
  }
  switchRoutine = {};
  if (finishToken) InitTask::UnsubscribeFinish(finishToken);
  finishToken = 0;
  // Inserting at the front keeps the order of arrival: with A and B left in the run and C queued
  // since, the queue becomes A, B, C.
  if (run) {
    // A stopped run keeps nothing it was handed: actions whose task never started run with the next return.
    actionQueue.insert(actionQueue.begin(), run->actions.begin(), run->actions.end());
    run.reset();
  }
  lastSwitchData.Clear();
}

// Shows either the single current level or the whole stretch just passed. Example: the last group
// has id 3 and ends at 20, the current group has id 4 and the current level is 21. Without a chest
// the stretch is 20 to 21; with a chest whose entry begins at 11 and whose LevelId is 20 it is 11
// to 20.
void VGameLogic::FocusLevelMap(const ChapterInfo* shown, const GroupInfo* lastGroup, const GroupInfo* currGroup,
                               bool focus) {
  // A request that located no level leaves the view where it is, and so does a level that belongs
  // to no group.
  if (!currGroup || !focus) return;
  int first = lastGroup ? lastGroup->EndLevel() : currentLevel;
  int last = currentLevel;
  if (const LevelInfo* chest = LevelMapLogic::Instance()->GetRewardLevelInfo(currentLevel - 1); chest && chest->entry) {
    first = chest->entry->BeginLevel;
    last = chest->LevelId;
  }
  // The groups passed lie on the map shown only within its chapter: a player who has just entered a
  // new chapter sees its map from his level, since the chest and groups behind him are on the last map.
  const bool passedOnThisMap = shown && first >= shown->StartLevel() && first <= shown->EndLevel();
  // Without progress to a later group there is no stretch to show, for example on a replay within
  // the same group. The null test has to stay first, as the second test reads lastGroup.
  if (!lastGroup || lastGroup->Id >= currGroup->Id || !passedOnThisMap) {
    Scene().FocusLevel(currentLevel, true, nullptr);
    return;
  }
  engine::Log::Info("[GameLogic][SwitchToLevelMap] focus level center for:" + std::to_string(first) + "--" +
                    std::to_string(last));
  Scene().FocusToCenterPos(first, last, true);
}

// --- the tasks ---------------------------------------------------------------------------------

void VGameLogic::AddMapReturnTasks(const std::shared_ptr<MapReturnRun>& request) {
  // PlanMapReturn chooses the steps and their order; here they become tasks one for one. The
  // action count passed in is the number this run has just taken from the queue.
  LevelMapLogic* journey = LevelMapLogic::Instance();
  const MapReturnPlanInput input{.fromPlace = request->from,
                                 .actionCount = static_cast<int>(request->actions.size()),
                                 .lastLevel = journey->LastLevel(),
                                 .currentLevel = currentLevel};
  for (const MapReturnStep& step : PlanMapReturn(input, *journey, Record())) AddMapReturnTask(request, step);
}

void VGameLogic::AddMapReturnTask(const std::shared_ptr<MapReturnRun>& request, const MapReturnStep& step) {
  using K = MapReturnStep::Kind;
  // Copied out of the step, because the lambdas run after the plan that holds the steps is gone.
  const int number = step.number;
  switch (step.kind) {
    case K::HideMapDialog:
      return AddTask(step.Name(), [](Done done) {
        VUIManager* manager = VUIManager::Instance();
        // When the map dialog is open, the task ends with the pop's own callback; when it is not
        // on the stack there is nothing to wait for.
        if (VGameDialogBase* map = manager->FindDialogByName(kMapDialog)) manager->PopDialog(map, done);
        else done();
      });
    case K::ShowLoading:
      return AddTask(step.Name(), [this, request](Done done) { ShowLoading(*request, std::move(done)); });
    case K::LoadingChapter:
      // Queued directly and not through AddTask, because loading also reports its progress and so
      // needs the task itself. Both callbacks hold it weakly, and a load that outlives its run
      // changes neither the progress nor the unlock area.
      InitTask::AddTask(
          [request](InitTask& task) {
            VUIManager::Instance()->ClearAllDialogs();
            std::weak_ptr<InitTask> weak = task.weak_from_this();
            Scene().SetChapter(
                request->chapter,
                [weak] {
                  if (std::shared_ptr<InitTask> t = weak.lock()) {
                    Scene().RefreshUnlockArea(Record().Level());
                    t->Done();
                  }
                },
                [weak](float p) {
                  if (std::shared_ptr<InitTask> t = weak.lock()) t->SetProgress(p);
                });
          },
          step.Name(), 1);
      return;
    case K::PendingAction:
      return AddTask(step.Name(), [request](Done done) {
        if (request->actions.empty()) return done();
        // Removed from the list before it is started, so a run stopped in the middle of an action
        // hands back the later ones but does not start this one twice. The action receives `done`
        // and holds the return until it calls it.
        PendingAction action = std::move(request->actions.front());
        request->actions.pop_front();
        if (action) action(std::move(done));
        else done();
      });
    case K::ShowMapDialog:
      return AddTask(step.Name(), [this, request](Done done) {
        ShowMapDialog(*request);
        done();
      });
    case K::FinishLevel:
      return AddTask(step.Name(), [number, groupId = step.groupId, currId = request->currGroup->Id](Done done) {
        // The data is synced to the level after the finished one before the animation starts. The
        // task does not wait for that animation, so the next task overlaps it. The tracking step
        // is sent just for the group directly before the current one: with groups 5 to 7 passed
        // and 8 current, the callback for 7 sends it, not three times.
        LevelMapLogic::Instance()->SyncLevelData(number + 1, false);
        Scene().FinishCurrentLevel(number, [groupId, currId] {
          if (currId == groupId + 1) RoundTracking::LevelClearStep("map_ani_complete");
        });
        done();
      });
    case K::IncreaseRewardPath:
    case K::IncreasePath:
      return AddTask(step.Name(), [number](Done done) { Scene().IncreasePath(number, std::move(done)); });
    case K::RefreshRewardBoxState:
      return AddTask(step.Name(), [this, chestId = step.chest->LevelId, unlockLevel = step.chest->IsUnlockLevel()](Done done) {
        Scene().FinishCurrentLevel(chestId, nullptr);
        // A chest that unlocks nothing has no flourish to show, so its completion is merely put
        // off by a zero delay.
        if (!unlockLevel) {
          ComponentUtilExt::Delay(this, 0, std::move(done));
          return;
        }
        VUIManager* manager = VUIManager::Instance();
        if (auto* flourish = manager->PushDialog<MainUnlockAnimationDialog>(MainUnlockAnimationDialog::kAssetName)) {
          engine::Ref<MainUnlockAnimationDialog> shown(flourish);
          flourish->Play([shown] {
            if (MainUnlockAnimationDialog* d = shown.Get()) VUIManager::Instance()->PopDialog(d);
          });
        }
        // The task goes on after a fixed 0.75 s, whether the flourish opened or not; an opened one
        // pops itself when its play ends and may still be on screen during the next task.
        ComponentUtilExt::Delay(this, 0.75f, std::move(done));
      });
    case K::MapUnlockAnimation:
      return AddTask(step.Name(), [number](Done done) {
        // The result goes to the log alone: the task completes with or without an unlock effect.
        Scene().CheckUnlock(number, [done](bool unlocked) {
          engine::Log::Info(std::string("[Pop MainPreGameDialog]new level has effect to unlock:") +
                            (unlocked ? "True" : "False"));
          done();
        });
      });
    case K::OpenRewardBox:
      return AddTask(step.Name(), [this, chest = step.chest](Done done) { OpenSectionRewardDialog(*chest, std::move(done)); });
  }
}

// The fast curtain is used when the map is already loaded and the request does not come from the
// main map, for example after a level in the same chapter. In that case the level background, if
// it is on top at mid-curtain, fades out with it.
void VGameLogic::ShowLoading(const MapReturnRun& request, std::function<void()> done) {
  const bool fast = request.from != FromPlaceDefine::MainMap && !request.needLoadMap;
  std::function<void()> onMid;
  if (fast) {
    onMid = [] {
      VGameDialogBase* top = VUIManager::Instance()->GetTop();
      if (top && top->DialogName() == GameBackgroundDialog::AssetName)
        if (auto* background = dynamic_cast<GameBackgroundDialog*>(top)) background->FadeOut();
    };
  }
  // A curtain that cannot be put up must not hold the run.
  std::function<void()> shown = done;
  // Show is given a copy of the callback, which leaves `done` itself callable when Show returns
  // false.
  if (!MainChangeDialog::Show(std::move(shown), fast, std::move(onMid))) done();
}

void VGameLogic::ShowMapDialog(const MapReturnRun& request) {
  // Focusing comes before the curtain is hidden, so the jump of the view is not seen.
  if (request.needLoadMap)
    FocusLevelMap(request.chapter, request.lastGroup.get(), request.currGroup.get(), request.args.locateLevel != -1);
  MainChangeDialog::Hide(nullptr);
  MapScreenLink::Push(request.chapter, request.from);
  PlayChapterMusic(request.chapter);
}

// Calls onFinish 0.5 s after the reward dialog has closed, or at once when it could not be opened,
// so the OpenRewardBox task does not hang. The callbacks capture plain copies of the chest's
// values and do not depend on rewardLevel living on.
void VGameLogic::OpenSectionRewardDialog(const LevelInfo& rewardLevel, std::function<void()> onFinish) {
  const int chestId = rewardLevel.LevelId;
  const int sectionId = rewardLevel.SectionId();
  const bool pro = rewardLevel.IsRewardPro();
  auto args = std::make_shared<GenericRewardArgs>();
  args->titleTID = "TID_CODE_REWARD_SECTION_TITLE";
  args->reason = "section";
  args->entry = GenericRewardArgs::EEntry::level;
  args->isRewardPro = pro;
  args->AppendReward(VTableUtil::GetItemTypeById(rewardLevel.BoosterId()), rewardLevel.BoosterNum());
  engine::Ref<VGameLogic> self(this);
  args->onCollect = [self, chestId, sectionId] {
    VGameLogic* logic = self.Get();
    if (!logic) return;
    logic->GetEventComp()->Send(LevelMapEvents::RefreshLevel::Create(chestId));
    Ports::Tutorial().TriggerIntro(IntroTrigger::TakeSectionReward);
    if (sectionId == 1) Ports::Tracking().LogFreshEvent("section_1_reward");
  };
  args->onCloseFinished = [self, onFinish] {
    if (VGameLogic* logic = self.Get())
      ComponentUtilExt::Delay(logic, 0.5f, [onFinish] {
        // onFinish comes first, so the waiting task is completed before the tutorial hears that
        // the reward is over. The intro is triggered even when no onFinish was given.
        if (onFinish) onFinish();
        Ports::Tutorial().TriggerIntro(IntroTrigger::TakeSectionRewardFinished);
      });
  };
  auto* dialog = VUIManager::Instance()->PushDialog<MainRewardDialog>(
      MainRewardDialog::kAssetName, pro ? "Main_Reward_appear_box02" : "Main_Reward_appear_box03");
  if (!dialog) {
    engine::Log::Error("[GameLogic] the section reward dialog did not open for " + std::to_string(chestId));
    if (onFinish) onFinish();
    return;
  }
  // Taken once its dialog is up, which grants the reward: a chest never pays twice, and a dialog
  // that does not open leaves the chest for the next return.
  Record().SetSectionRewardTaken(chestId);
  dialog->Initialize(args);
  dialog->PlayRewardComeAni(Scene().GetLevelTransform(chestId));
}
