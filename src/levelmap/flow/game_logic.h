// VGameLogic: the screen flow. Every switch between the title, the level map, the level screens, the
// clear dialogs and the daily calendar is an event to it naming where it comes from (a from-place);
// it decides how the switch looks (at once, behind the quick curtain, behind the loading overlay) and
// what follows. Created in the start-up step "logic 1"; it also hands the back key to the dialog stack
// every frame. One instance per engine; what it keeps between switches lives on it. Main thread only.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/init_task.h"
#include "foundation/core/logic_base.h"
#include "foundation/core/singleton.h"
#include "gamedata/service_events.h"
#include "levelmap/record_play_services.h"

class ChapterInfo;
class GamePlayData;
class GroupInfo;
class LevelInfo;
class VGameDialogBase;
struct PlayServices;
struct MapReturnRun;
struct MapReturnStep;
namespace GameEvents {
struct FindRightWordInGame;
struct TriggerPopupDone;
}

class VGameLogic final : public Singleton<VGameLogic, VLogicBase> {
 public:
  using PendingAction = std::function<void(std::function<void()>)>;
  static constexpr float kMidStepSeconds = 0.9f;    // curtain pushed -> stack cleared, background pushed
  static constexpr float kScreenDelaySeconds = 0.7f;  // background pushed -> level screen
  static constexpr const char* kFirstEnterTimeKey = "NEW_LEVEL_FIRST_ENTER_TIME";

  // Level starts
  void SwitchToPuzzleGame(int level, const std::string& fromPlace, std::function<void()> callback);
  void StartLevelPuzzle(std::shared_ptr<GamePlayData> data, std::function<void()> onFinish);
  void SwitchToDailyPuzzleGame(std::chrono::local_seconds date);
  void StartDailyPuzzle(std::shared_ptr<GamePlayData> data);
  void OnDailyChallengeEntry(const std::string& fromDialogAsset);

  // After a level and other screens
  void LevelClear(GamePlayData* data);
  void ShowDailyChallengeDialog(GamePlayData* data, bool interrupt, const std::string& fromPlace);
  void SwitchToMainDialog();
  void BackToMainDialog();
  void LoadLevelMap(ChapterInfo* chapter, std::function<void()> onFinished, std::function<void(float)> onProgress);
  void OnFindRightWordInGame(const GameEvents::FindRightWordInGame& evt);

  // Return to the map (map_return.cpp): a run of named tasks on the start-up task queue, then the
  // chapter unlock, the master unlock or the next level's pre-level dialog, then the map pop-ups.
  static constexpr const char* kMapDialog = "Main_Map_Dialog";
  void SwitchToLevelMap(const GameEvents::SwitchToLevelMap& evt);
  // Stops a running return where it is and forgets its request; its queued actions that never
  // started go back to the front of the queue.
  void ClearSwitchToLevelMapTask();
  void FocusLevelMap(const ChapterInfo* shown, const GroupInfo* lastGroup, const GroupInfo* currGroup, bool focus);
  void OpenSectionRewardDialog(const LevelInfo& rewardLevel, std::function<void()> onFinish);
  void OnSwitchToMapFinished();
  bool IsSwitchingToLevelMap() const { return static_cast<bool>(switchRoutine); }

  // After the return (map_return_end.cpp)
  void ShowPreGameDialog(int level, bool isFinishLevel);
  engine::Routine TriggerPopupUntilIntroAllDone(bool closeDialog);
  bool CheckFeedFishUnlock() const;
  bool CheckDailyChallengeUnlock() const;
  void TriggerMapInPopup(VGameDialogBase* mapDialog, bool closeDialog);
  void OnTriggerPopupDone(const GameEvents::TriggerPopupDone& evt);

  // The chapter to show for a level: a downloadable chapter whose bundle is not here yet gives
  // chapter 1 with a prompt (`fellBack` set, the log line under `logTag`). A level below 1 (none
  // located yet) stands for the player's level.
  ChapterInfo* ChapterWithFallback(int level, bool* fellBack = nullptr, const std::string& logTag = "[GameLogic]");

  // State
  const std::deque<PendingAction>& ActionQueue() const { return actionQueue; }
  const GameEvents::SwitchToLevelMap::MapArgs& LastSwitchData() const { return lastSwitchData; }
  int CurrentLevel() const { return currentLevel; }
  const std::optional<std::string>& FromPlace() const { return fromPlace; }
  // The play on the level screen, or the one last played; none before the first level.
  GamePlayData* CurrentPlay() const { return currentPlay.get(); }
  // The level rules' services over the running game; none while no level data is there.
  PlayServices* Services();

  void OnUpdate() override;

 protected:
  void registerEvents() override;

 private:
  // The quick curtain with the mid step on this component (it must not depend on how long the curtain
  // lasts), then `enter` 0.7 s later.
  void StartBehindCurtain(std::shared_ptr<GamePlayData> data, std::function<void(std::shared_ptr<GamePlayData>)> enter);
  void StopMapReturn();
  // Today's daily day id, by the daily clock.
  int TodayDayId() const;
  void PlayChapterMusic(const ChapterInfo* chapter);
  void OpenCalendar(GamePlayData* data, bool interrupt);
  void PushTitle(const ChapterInfo* chapter);
  void AddMapReturnTasks(const std::shared_ptr<MapReturnRun>& request);
  void AddMapReturnTask(const std::shared_ptr<MapReturnRun>& request, const MapReturnStep& step);
  void ShowLoading(const MapReturnRun& request, std::function<void()> done);
  void ShowMapDialog(const MapReturnRun& request);
  void UnlockMaster(VGameDialogBase* mapDialog);
  void AfterClearMove(int level);
  void OpenPreGameDialog(int level);
  void ReleaseMapAndPopups(bool closeDialog);

  engine::RoutineHandle switchRoutine;
  std::deque<PendingAction> actionQueue;
  GameEvents::SwitchToLevelMap::MapArgs lastSwitchData;
  int currentLevel = -1;
  std::optional<std::string> fromPlace;
  bool unlockChapter = false;
  bool unlockMaster = false;
  // The running return's own state (its request, chapter, groups and the queued actions it took).
  std::shared_ptr<MapReturnRun> run;
  InitTask::Token finishToken = 0;

  std::unique_ptr<RecordPlayServices> services;
  std::shared_ptr<GamePlayData> currentPlay;
};
