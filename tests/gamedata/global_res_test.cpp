/*
 * Checks which icon, fly template and sound GlobalRes hands out for a booster number or an item
 * kind, including numbers out of range and a kind that has no template.
 */
#include "gamedata/global_res.h"

#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "support/engine_fixture.h"

namespace {

class GlobalResTest : public testing_support::EngineTest {};

TEST_F(GlobalResTest, IconsByKind) {
  GlobalRes* res = engine::GameObject::Create("GlobalRes")->AddComponent<GlobalRes>();
  res->flyCoin = engine::GameObject::Create("coin");
  res->flyStar = engine::GameObject::Create("star");
  res->boosterIcons = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};

  // Booster numbers start at 1, so number n reads boosterIcons[n - 1]. With two sprites, 1 and 2
  // give slots 0 and 1, while 0 and 3 fall outside and give null.
  EXPECT_EQ(res->GetBoosterIcon(0), nullptr);
  EXPECT_EQ(res->GetBoosterIcon(1), res->boosterIcons[0]);
  EXPECT_EQ(res->GetBoosterIcon(2), res->boosterIcons[1]);
  EXPECT_EQ(res->GetBoosterIcon(3), nullptr);

  EXPECT_EQ(res->GetFlyIcon(ItemType::COIN), res->flyCoin.Get());
  EXPECT_EQ(res->GetFlyIcon(ItemType::STAR), res->flyStar.Get());
  EXPECT_EQ(res->GetFlyIcon(ItemType::WEEKEND_SCORE), res->flyStar.Get());
  try {
    res->GetFlyIcon(ItemType::BLASTING);
    ADD_FAILURE() << "a booster has no fly template";
  } catch (const GlobalRes::NotImplemented& e) {
    EXPECT_STREQ(e.what(), "NotImplemented ItemType :BLASTINGFly Object");
  }
  for (ItemType kind : {ItemType::COIN, ItemType::DECOR, ItemType::NONE}) EXPECT_EQ(res->GetFlySound(kind), "coin_add");
}

}  // namespace
