/*
 * Stores shared fly templates and booster icons as component fields and looks them up by kind.
 * Icons are saved as sprite names and loaded again when the fields are read.
 */
#include "gamedata/global_res.h"

#include "engine/assets/sprite.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "gamedata/record/item_type_names.h"

void GlobalRes::VisitFields(engine::Fields& f) {
  f.Value("flyCoin", flyCoin);
  f.Value("flyStar", flyStar);
  f.Value("flyPackDialog", flyPackDialog);
  std::vector<std::string> paths;
  // An empty icon slot is written as an empty string and read back as null. Skipping it would
  // shift later icons, and lookup goes by position.
  if (!f.IsReading())
    for (const auto& icon : boosterIcons) paths.push_back(icon ? icon->name : std::string());
  f.Value("boosterIcons", paths);
  if (!f.IsReading()) return;
  boosterIcons.clear();
  for (const std::string& path : paths) boosterIcons.push_back(path.empty() ? nullptr : engine::Sprites::Get().Load(path));
}

std::shared_ptr<engine::Sprite> GlobalRes::GetBoosterIcon(int type) const {
  // With three icons, type 1 gives index 0, type 3 gives index 2 and type 4 gives null. Zero must
  // be refused before the subtraction.
  if (type < 1 || static_cast<size_t>(type) > boosterIcons.size()) return nullptr;
  return boosterIcons[static_cast<size_t>(type - 1)];
}

engine::GameObject* GlobalRes::GetFlyIcon(ItemType itemType) const {
  switch (itemType) {
    case ItemType::COIN: return flyCoin.Get();
    case ItemType::STAR:
    case ItemType::WEEKEND_SCORE: return flyStar.Get();
    default: throw NotImplemented("NotImplemented ItemType :" + ItemTypeName(itemType) + "Fly Object");
  }
}

void RegisterGlobalResComponent() { engine::ComponentRegistry::Register<GlobalRes>("GlobalRes"); }
