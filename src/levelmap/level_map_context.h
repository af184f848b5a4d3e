// What the journey and the screen flow work with, per engine: the runtime fills it before "logic 1"
// creates the screen flow and "logic 4" the level map logic. Held by a per-engine singleton so that a
// new engine starts with an empty one. Every seam left empty has a working default.
#pragma once

#include <functional>
#include <string>

#include "foundation/core/singleton.h"
#include "gamedata/record/item_change_tracking.h"
#include "levelmap/daily_records.h"
#include "levelmap/level_map_scene.h"

class UserData;
class VPuzzleManager;
class GamePlayData;
class RecordPlayServices;

class LevelMapContext final : public Singleton<LevelMapContext> {
 public:
  UserData* record = nullptr;
  ILevelMapScene* scene = nullptr;         // none: the map-less stand-in below
  IRemoteAssets* remoteAssets = nullptr;   // none: RemoteAssetManager
  std::function<void(const TrackingEvent&)> track;  // VTrackingManager::LogEvent; none: not tracked

  // The screen flow's
  VPuzzleManager* puzzles = nullptr;  // the level data; none: no level can start
  const bool* newGameMode = nullptr;  // VGameRuntime::NewGameMode; none: on
  RecordPlayServices* play = nullptr; // the runtime's play services; none: the screen flow builds its own
  IDailyRecords* daily = nullptr;     // none: no day passed, no ticketed day
  // VTrackingManager's fresh events: "fresh_" + name once per install; level start and end.
  std::function<void(const std::string&)> logFreshEvent;
  std::function<void(int)> logFreshLevelStart;
  std::function<void(int)> logFreshLevelEnd;
  // The daily calendar with the play left or played; none: the daily subsystem is not wired.
  std::function<void(GamePlayData*, bool)> openCalendar;
  std::function<void()> exitApp;  // none: the engine quits
  // VIntroEvents.TriggerIntroEvent by trigger name; none: no tutorial listens.
  std::function<void(const std::string&)> introTrigger;

  ILevelMapScene& Scene() { return scene ? *scene : mapless; }
  IRemoteAssets& RemoteAssets() { return remoteAssets ? *remoteAssets : remoteAssetManager; }
  IDailyRecords& Daily() { return daily ? *daily : noDaily; }
  void IntroTrigger(const std::string& trigger) const {
    if (introTrigger) introTrigger(trigger);
  }
  void Track(TrackingEvent e) const {
    if (track) track(e);
  }

 private:
  MaplessLevelMap mapless;
  NoDailyRecords noDaily;
  RemoteAssetManagerBundles remoteAssetManager;
};
