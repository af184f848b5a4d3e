#include <gtest/gtest.h>

#include <map>

#include "engine/core/game_object.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/screen/booster_btn.h"
#include "support/engine_fixture.h"

namespace {

struct Owner : IBoosterOwner {
  int level = 1;
  std::map<ItemType, int64_t> items;
  std::map<ItemType, bool> history;
  int Level() const override { return level; }
  int64_t GetItemCount(ItemType t) const override { return items.contains(t) ? items.at(t) : 0; }
  bool GetItemHistoryStatus(ItemType t) const override { return history.contains(t) && history.at(t); }
};

class BoosterBtnTest : public testing_support::EngineTest {
 protected:
  BoosterBtnTest() {
    row->UnlockLevel = 10;
    row->Type = VTableUtil::BOOSTER_GET_TYPE_COIN;
    row->Price = 90;
  }
  engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    auto* o = engine::GameObject::Create(name);
    o->SetParent(parent, false);
    return o;
  }
  BoosterBtn& Make() {
    auto* root = engine::GameObject::Create("booster");
    btn = root->AddComponent<BoosterBtn>();
    btn->button = root->AddComponent<engine::Button>();
    btn->lockedState = Child(root, "locked");
    btn->unlockedState = Child(root, "unlocked");
    btn->priceNode = Child(root, "priceNode");
    btn->countNode = Child(root, "countNode");
    btn->price = Child(btn->priceNode.Get(), "price")->AddComponent<engine::Text>();
    btn->count = Child(btn->countNode.Get(), "count")->AddComponent<engine::Text>();
    btn->onGetBoosterConfig = [this] { return row; };
    btn->Init(ItemType::RANDOM_HINT, [this] { ++clicks; }, [this] { ++lockedClicks; }, {}, owner, {});
    return *btn;
  }
  static void Change(int64_t before, int64_t after) {
    VEventManager::Instance()->Send(UserDataEvents::ItemChanged::Create(ItemType::RANDOM_HINT, before, after));
  }

  Owner owner;
  std::shared_ptr<VTableBoosterEntry> row = std::make_shared<VTableBoosterEntry>();
  BoosterBtn* btn = nullptr;
  int clicks = 0, lockedClicks = 0;
};

TEST_F(BoosterBtnTest, UnlockedByLevelOwningOrHavingOwned) {
  struct Case {
    int level;
    int64_t owned;
    bool history, unlocked;
  };
  const Case cases[] = {{10, 0, false, true}, {9, 1, false, true}, {9, 0, true, true}, {9, 0, false, false}};
  for (const Case& c : cases) {
    owner.level = c.level;
    owner.items[ItemType::RANDOM_HINT] = c.owned;
    owner.history[ItemType::RANDOM_HINT] = c.history;
    BoosterBtn& b = Make();
    EXPECT_EQ(b.GetUnlocked(), c.unlocked) << c.level << " " << c.owned;
    EXPECT_EQ(b.lockedState->ActiveSelf(), !c.unlocked);
    b.button->Click();
  }
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(lockedClicks, 1);
}

TEST_F(BoosterBtnTest, ShowsThePriceOrTheCount) {
  owner.level = 10;
  BoosterBtn& b = Make();
  EXPECT_TRUE(b.priceNode->ActiveSelf());
  EXPECT_FALSE(b.countNode->ActiveSelf());
  EXPECT_EQ(b.price->GetText(), "90");
  owner.items[ItemType::RANDOM_HINT] = 3;
  b.boolNumX = true;
  Change(0, 3);
  EXPECT_FALSE(b.priceNode->ActiveSelf());
  EXPECT_EQ(b.count->GetText(), "X3");
  // A fly animation pauses the count; another item's change is not heard.
  VEventManager::Instance()->Send(GameEvents::UserResSyncPause::Create(ItemType::RANDOM_HINT));
  owner.items[ItemType::RANDOM_HINT] = 5;
  Change(3, 5);
  EXPECT_EQ(b.count->GetText(), "X3");
  VEventManager::Instance()->Send(GameEvents::UserResSyncResume::Create(ItemType::RANDOM_HINT, 0));
  VEventManager::Instance()->Send(UserDataEvents::ItemChanged::Create(ItemType::COIN, 0, 1));
  EXPECT_EQ(b.count->GetText(), "X3");
  Change(3, 5);
  EXPECT_EQ(b.count->GetText(), "X5");
  // Type 0 shows neither.
  row->Type = 0;
  b.Sync();
  EXPECT_FALSE(b.priceNode->ActiveSelf());
  EXPECT_FALSE(b.countNode->ActiveSelf());
}

TEST_F(BoosterBtnTest, ALockedButtonUnlocksWhenTheItemArrives) {
  owner.level = 1;
  BoosterBtn& b = Make();
  int unlockClips = 0;
  b.onUnlockAnim = [&] { ++unlockClips; };
  VEventManager::Instance()->Send(GameEvents::UserResSyncPause::Create(ItemType::RANDOM_HINT));
  owner.items[ItemType::RANDOM_HINT] = 2;
  Change(0, 2);  // a paused sync still unlocks
  EXPECT_TRUE(b.GetUnlocked());
  EXPECT_EQ(unlockClips, 1);
  EXPECT_EQ(b.count->GetText(), "2");
  b.button->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lockedClicks, 0);
}

}  // namespace
