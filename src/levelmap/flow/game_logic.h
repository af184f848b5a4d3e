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

#include "foundation/core/logic_base.h"
#include "foundation/core/singleton.h"
#include "gamedata/service_events.h"
#include "levelmap/record_play_services.h"

class ChapterInfo;
class GamePlayData;
struct PlayServices;
namespace GameEvents {
struct FindRightWordInGame;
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
  void SwitchToLevelMap(const GameEvents::SwitchToLevelMap& evt);
  void ClearSwitchToLevelMapTask();
  void LoadLevelMap(ChapterInfo* chapter, std::function<void()> onFinished, std::function<void(float)> onProgress);
  void OnFindRightWordInGame(const GameEvents::FindRightWordInGame& evt);

  // The chapter to show for a level: a downloadable chapter whose bundle is not here yet gives
  // chapter 1 with a prompt. A level below 1 (none located yet) stands for the player's level.
  ChapterInfo* ChapterWithFallback(int level);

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
  void PlayChapterMusic(const ChapterInfo* chapter);
  void OpenCalendar(GamePlayData* data, bool interrupt);
  void PushTitle(const ChapterInfo* chapter);

  engine::RoutineHandle switchRoutine;
  std::deque<PendingAction> actionQueue;
  GameEvents::SwitchToLevelMap::MapArgs lastSwitchData;
  int currentLevel = -1;
  std::optional<std::string> fromPlace;
  bool unlockChapter = false;
  bool unlockMaster = false;

  std::unique_ptr<RecordPlayServices> services;
  std::shared_ptr<GamePlayData> currentPlay;
};
