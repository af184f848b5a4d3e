// What the journey works with, per engine: the runtime fills it before "logic 4" creates the level
// map logic. Held by a per-engine singleton so that a new engine starts with an empty one.
#pragma once

#include <functional>

#include "foundation/core/singleton.h"
#include "gamedata/record/item_change_tracking.h"
#include "levelmap/level_map_scene.h"

class UserData;

class LevelMapContext final : public Singleton<LevelMapContext> {
 public:
  UserData* record = nullptr;
  ILevelMapScene* scene = nullptr;         // none: the map-less stand-in below
  IRemoteAssets* remoteAssets = nullptr;   // none: RemoteAssetManager
  std::function<void(const TrackingEvent&)> track;  // VTrackingManager::LogEvent; none: not tracked

  ILevelMapScene& Scene() { return scene ? *scene : mapless; }
  IRemoteAssets& RemoteAssets() { return remoteAssets ? *remoteAssets : remoteAssetManager; }
  void Track(TrackingEvent e) const {
    if (track) track(e);
  }

 private:
  MaplessLevelMap mapless;
  RemoteAssetManagerBundles remoteAssetManager;
};
