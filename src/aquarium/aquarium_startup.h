// The aquarium's three start-up steps, as the runtime root's start-up list runs them: the level tank
// (and the port), the map tank over the map scene, and the level tank's preload on a host that stays
// active (the level tank itself is inactive until a level shows its fish).
#pragma once

#include <functional>

#include "aquarium/fish_tank.h"
#include "aquarium/fish_tank_game.h"

class LevelMapManager;
class UserData;

namespace aquarium_startup {

// "gametank": the level tank under `root`, its statistics built; Ports::Aquarium() becomes the aquarium.
FishTankGame* CreateGameTank(engine::GameObject& root, engine::Component& routineHost, UserData* record);
// "tank": the map tank under `root`, following `manager`'s notices and drawn by its camera.
FishTank* CreateMapTank(engine::GameObject& root, engine::Component& routineHost, LevelMapManager* manager,
                        std::function<void(float)> setProgress);
// The last "gametank": the preload, hosted by `routineHost`; not awaited.
void StartPreload(FishTankGame& gameTank, engine::Component& routineHost);

}  // namespace aquarium_startup
