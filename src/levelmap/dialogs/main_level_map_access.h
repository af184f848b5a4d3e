// What the map screen's files reach each frame: the player record, the map scene and the journey,
// each none while it does not exist (a screen outliving its map must not touch a destroyed one).
#pragma once

#include "gamedata/record/user_data.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map_manager.h"

namespace map_screen {

inline UserData* Record() { return LevelMapContext::Instance()->record; }
inline int PlayerLevel() {
  UserData* record = Record();
  return record ? record->Level() : 0;
}
inline LevelMapManager* Map() { return LevelMapManager::IsDestroyed() ? nullptr : LevelMapManager::Instance(); }
inline LevelMapLogic* Logic() { return LevelMapLogic::IsDestroyed() ? nullptr : LevelMapLogic::Instance(); }

}  // namespace map_screen
