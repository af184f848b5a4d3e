// What the journey and the screen flow work with, per engine: the runtime fills it before "logic 1"
// creates the screen flow and "logic 4" the level map logic. Held by a per-engine singleton so that a
// new engine starts with an empty one. Every member left empty has a working default; the subsystems
// still to come (tutorial, daily, tracking, platform) are asked through their ports.
#pragma once

#include "foundation/core/singleton.h"
#include "levelmap/level_map_scene.h"

class UserData;
class VPuzzleManager;
class RecordPlayServices;

class LevelMapContext final : public Singleton<LevelMapContext> {
 public:
  UserData* record = nullptr;
  ILevelMapScene* scene = nullptr;         // none: the map-less stand-in below
  IRemoteAssets* remoteAssets = nullptr;   // none: RemoteAssetManager

  // The screen flow's
  VPuzzleManager* puzzles = nullptr;  // the level data; none: no level can start
  const bool* newGameMode = nullptr;  // VGameRuntime::NewGameMode; none: on
  RecordPlayServices* play = nullptr; // the runtime's play services; none: the screen flow builds its own

  ILevelMapScene& Scene() { return scene ? *scene : mapless; }
  IRemoteAssets& RemoteAssets() { return remoteAssets ? *remoteAssets : remoteAssetManager; }

 private:
  MaplessLevelMap mapless;
  RemoteAssetManagerBundles remoteAssetManager;
};
