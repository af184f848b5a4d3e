/*
 * Builds the two tanks under the runtime root and connects them to the aquarium port. The level
 * tank comes first, since its step plugs in the Aquarium that the map tank then joins. Both steps
 * give the new tank its seed counter, tree and routine host before calling Init. The preload is
 * started separately on the host it is given.
 */
#include "aquarium/aquarium_startup.h"

#include "aquarium/aquarium.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ports/game_ports.h"
#include "levelmap/map/level_map_manager.h"
#include "ui/stack/ui_manager.h"

namespace aquarium_startup {

namespace {

// One tree definition for both tanks, shared by every fish; read once.
std::shared_ptr<const engine::bt::TreeDefinition> SharedTree(engine::GameObject& root) {
  for (FishTank* tank : root.GetComponentsInChildren<FishTank>(true))
    if (tank->btSwim) return tank->btSwim;
  // Reached when no tank holds a tree yet; a failed load gives null, and the next tank's step
  // tries again.
  return FishTank::LoadTree(FishTank::kTreeResource);
}

// Where the feed bars go: a full-screen rectangle "FishUI" on the interface's root canvas.
engine::RectTransform* FishUI() {
  VUIManager* ui = VUIManager::Instance();
  engine::Canvas* canvas = ui ? ui->rootCanvas() : nullptr;
  if (!canvas) return nullptr;
  // A second call reuses the rectangle; the cast gives null if that object has another kind of
  // transform.
  if (engine::GameObject* existing = canvas->gameObject().FindChild("FishUI"))
    return dynamic_cast<engine::RectTransform*>(&existing->transform());
  engine::GameObject* object = engine::GameObject::Create("FishUI", &canvas->gameObject());
  auto& rect = object->ReplaceTransform<engine::RectTransform>();
  // Anchors at opposite corners with no size difference make the rectangle follow the canvas size.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  object->SetAsFirstSibling();
  return &rect;
}

// Returns the counter of the first tank found, inactive ones included, or a new one starting at 0.
std::shared_ptr<int> SeedOf(engine::GameObject& root) {
  for (FishTank* tank : root.GetComponentsInChildren<FishTank>(true)) return tank->SeedCounter();
  return std::make_shared<int>(0);
}

}  // namespace

FishTankGame* CreateGameTank(engine::GameObject& root, engine::Component& routineHost, UserData* record) {
  RegisterAquariumComponents();
  auto tree = SharedTree(root);
  engine::GameObject* object = engine::GameObject::Create("gameTank", &root);
  FishTankGame* tank = object->AddComponent<FishTankGame>();
  tank->SetSeedCounter(SeedOf(root));
  tank->SetTree(std::move(tree));
  tank->SetRoutineHost(&routineHost);
  tank->Init();
  // The map tank does not exist yet, hence the null; CreateMapTank fills it in through SetMapTank.
  Ports::All().Plug(std::make_unique<Aquarium>(nullptr, tank, record));
  return tank;
}

FishTank* CreateMapTank(engine::GameObject& root, engine::Component& routineHost, LevelMapManager* manager,
                        std::function<void(float)> setProgress) {
  RegisterAquariumComponents();
  auto tree = SharedTree(root);
  engine::GameObject* object = engine::GameObject::Create("tank", &root);
  FishTank* tank = object->AddComponent<FishTank>();
  tank->SetSeedCounter(SeedOf(root));
  tank->SetTree(std::move(tree));
  tank->SetRoutineHost(&routineHost);
  // The camera must be set before Init, which measures the swimming space from it.
  if (manager) tank->pCamera = manager->BgCamera;
  tank->fishUI = FishUI();
  tank->Init(std::move(setProgress));
  if (auto* aquarium = dynamic_cast<Aquarium*>(&Ports::Aquarium())) aquarium->SetMapTank(tank);
  else engine::Log::Error("[Aquarium] the map tank came before the aquarium: its fish take no taps");
  return tank;
}

void StartPreload(FishTankGame& gameTank, engine::Component& routineHost) {
  routineHost.StartRoutine(gameTank.InitFish(nullptr).Named("FishTankGame.InitFish"));
}

}  // namespace aquarium_startup
