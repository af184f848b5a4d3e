// GlobalRes: the templates of the flying reward icons and the booster icons, set on its scene object.
// Ready for screens that fly rewards from a shared set; nothing in the game asks it yet.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "gamedata/tables/item_type.h"

namespace engine {
struct Sprite;
}  // namespace engine

class GlobalRes : public engine::Component {
 public:
  // A kind that has no fly template.
  class NotImplemented : public std::logic_error {
    using std::logic_error::logic_error;
  };

  void VisitFields(engine::Fields& fields) override;

  engine::Ref<engine::GameObject> flyCoin;
  engine::Ref<engine::GameObject> flyStar;
  engine::Ref<engine::GameObject> flyPackDialog;
  std::vector<std::shared_ptr<engine::Sprite>> boosterIcons;

  // Booster kinds count from 1: boosterIcons[type - 1], or null past either end.
  std::shared_ptr<engine::Sprite> GetBoosterIcon(int type) const;
  // The coin template for COIN, the star for STAR and WEEKEND_SCORE; NotImplemented for any other kind.
  engine::GameObject* GetFlyIcon(ItemType itemType) const;
  std::string GetFlySound(ItemType) const { return "coin_add"; }
};

void RegisterGlobalResComponent();
