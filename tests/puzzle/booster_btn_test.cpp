/*
 * Drives a booster button through its life: locked or unlocked at start, price or count on show,
 * unlocking when an item arrives, and the looks of both states. The tests build the button by
 * hand, wire its parts, and call Init with click callbacks and a fake owner. Later changes go into
 * the owner's maps or the config row, and the button learns of them from an event or a Sync call.
 * Set the data before sending the event, since the event does not change the owner.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/screen/booster_btn.h"
#include "support/engine_fixture.h"
#include "ui/widgets/clip_helpers.h"

namespace {

// The player as the button sees it. The tests write to the maps directly; an item without an entry
// reads as a count of 0 and as not owned before.
struct Owner : IBoosterOwner {
  int level = 1;
  std::map<ItemType, int64_t> items;
  std::map<ItemType, bool> history;
  int Level() const override { return level; }
  int64_t GetItemCount(ItemType t) const override { return items.contains(t) ? items.at(t) : 0; }
  bool GetItemHistoryStatus(ItemType t) const override { return history.contains(t) && history.at(t); }
};

// The config row is shared with the button through a callback, so a test can alter it after Init.
// The click counters belong to the fixture and add up over the buttons a test makes.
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
  // Builds a new button on each call and points btn at it; earlier ones are not destroyed here.
  // The parts are wired before Init, because the tests read the resulting state straight after it.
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
  // Announces a change of the hint item without making it: the owner's map must be set separately.
  static void Change(int64_t before, int64_t after) {
    VEventManager::Instance()->Send(UserDataEvents::ItemChanged::Create(ItemType::RANDOM_HINT, before, after));
  }

  // The button's unlock clip, played through its AnimationHelper.
  engine::Animation* AddUnlockClip(BoosterBtn& b) {
    auto* clips = b.gameObject().AddComponent<engine::Animation>();
    // The clip has a name and a length but no content, which is enough to ask whether it is
    // playing.
    engine::AnimationClip unlock;
    unlock.name = "booster_unlock";
    unlock.length = 0.5f;
    clips->AddClip(unlock);
    auto* helper = b.gameObject().AddComponent<AnimationHelper>();
    helper->_animation = clips;
    helper->unlock = "booster_unlock";
    b.ah = helper;
    return clips;
  }

  Owner owner;
  std::shared_ptr<VTableBoosterEntry> row = std::make_shared<VTableBoosterEntry>();
  BoosterBtn* btn = nullptr;
  int clicks = 0, lockedClicks = 0;
};

// One reason is enough to unlock: the level, an item held, or one held before. Level 10 equals the
// row's unlock level, so the limit itself counts as reached.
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
  // Totals over the four buttons: three were unlocked and one locked, and a click reaches just one
  // of the two callbacks.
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
  // Puts an "X" before the number. The unlock test below leaves this unset and expects a bare "2".
  b.boolNumX = true;
  Change(0, 3);
  EXPECT_FALSE(b.priceNode->ActiveSelf());
  EXPECT_EQ(b.count->GetText(), "X3");
  // A fly animation pauses the count; another item's change is not heard.
  VEventManager::Instance()->Send(GameEvents::UserResSyncPause::Create(ItemType::RANDOM_HINT));
  // From here the owner holds 5 while the label says X3, so a redraw at the wrong moment would
  // show up as X5.
  owner.items[ItemType::RANDOM_HINT] = 5;
  Change(3, 5);
  EXPECT_EQ(b.count->GetText(), "X3");
  VEventManager::Instance()->Send(GameEvents::UserResSyncResume::Create(ItemType::RANDOM_HINT, 0));
  // Neither the resume nor another item's change may redraw the label. It catches up only with the
  // next change of the hint item.
  VEventManager::Instance()->Send(UserDataEvents::ItemChanged::Create(ItemType::COIN, 0, 1));
  EXPECT_EQ(b.count->GetText(), "X3");
  Change(3, 5);
  EXPECT_EQ(b.count->GetText(), "X5");
  // Type 0 shows neither.
  row->Type = 0;
  // The row changed without an event, so the button has to be told to read it again.
  b.Sync();
  EXPECT_FALSE(b.priceNode->ActiveSelf());
  EXPECT_FALSE(b.countNode->ActiveSelf());
}

// At level 1 with nothing owned the button starts locked. The arrival of two items unlocks it,
// plays the clip and shows the count, although the sync is paused.
TEST_F(BoosterBtnTest, ALockedButtonUnlocksWhenTheItemArrives) {
  owner.level = 1;
  BoosterBtn& b = Make();
  // The clip is attached before the item arrives, since the change event is what starts it.
  engine::Animation* clips = AddUnlockClip(b);
  VEventManager::Instance()->Send(GameEvents::UserResSyncPause::Create(ItemType::RANDOM_HINT));
  owner.items[ItemType::RANDOM_HINT] = 2;
  Change(0, 2);  // a paused sync still unlocks
  EXPECT_TRUE(b.GetUnlocked());
  EXPECT_TRUE(clips->IsPlaying("booster_unlock"));
  EXPECT_EQ(b.count->GetText(), "2");
  // The click goes to the normal callback although the button was locked at Init, so the choice
  // follows the present state.
  b.button->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lockedClicks, 0);
}

// Level 10 gives an unlocked button and level 1 a locked one. Only the first may start the
// particles, and the counters confirm which callback ran.
TEST_F(BoosterBtnTest, ATapOfAnUnlockedButtonBurstsItsClickEffect) {
  for (const int level : {10, 1}) {
    owner.level = level;
    auto* root = engine::GameObject::Create("booster");
    auto* effect = Child(root, "onClickEffect");
    auto* sparks = effect->AddComponent<engine::ParticleSystem>();
    sparks->SetLoop(false);
    // The effect is stopped first, so that emission seen after the click can only come from what
    // followed.
    sparks->Stop(true);
    btn = root->AddComponent<BoosterBtn>();
    btn->button = root->AddComponent<engine::Button>();
    btn->onClickEffect = effect;
    btn->onGetBoosterConfig = [this] { return row; };
    btn->Init(ItemType::RANDOM_HINT, [this] { ++clicks; }, [this] { ++lockedClicks; }, {}, owner, {});
    btn->button->Click();
    EXPECT_EQ(sparks->IsEmitting(), level == 10) << "level " << level;
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lockedClicks, 1);
}

// Each look tints the button's own image and the icon; the icon comes from the provider when one is set.
TEST_F(BoosterBtnTest, TheLockedAndUnlockedLooks) {
  struct Case {
    int level;
    bool provider;
    engine::Color background, icon;
    std::string iconSprite;
  };
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1}, dim{1, 1, 1, 0.4f}, white = engine::Color::White();
  const Case cases[] = {{1, false, grey, dim, "Sprites/Game/booster_lock"},
                        {10, false, white, white, "Sprites/Game/booster_hint"},
                        {10, true, white, white, "Icon/booster_random_hint"}};
  for (const Case& c : cases) {
    owner.level = c.level;
    auto* root = engine::GameObject::Create("booster");
    auto* own = root->AddComponent<engine::Image>();
    auto* icon = Child(root, "icon");
    // The last check reads the icon's size from its rect transform, so the icon gets one in place
    // of the plain transform.
    icon->ReplaceTransform<engine::RectTransform>();
    btn = root->AddComponent<BoosterBtn>();
    btn->button = root->AddComponent<engine::Button>();
    btn->imgIcon = icon->AddComponent<engine::Image>();
    // The first setting is the locked look, the second the unlocked one. The second names no
    // colours, and the test expects white for both image and icon.
    btn->settings = {{.sprBackgroundIcon = "Sprites/Game/booster_bg", .sprItemIcon = "Sprites/Game/booster_lock",
                      .cBackgroundColor = grey, .cItemColor = dim},
                     {.sprBackgroundIcon = "Sprites/Game/booster_bg", .sprItemIcon = "Sprites/Game/booster_hint"}};
    std::vector<bool> looks;
    if (c.provider)
      btn->onIconLoad = [&looks, this](BoosterBtn&, const BoosterBtn::Setting& look) {
        // Compares addresses, so the provider must be handed the button's own second setting; a
        // copy with equal values would record false.
        looks.push_back(&look == &btn->settings[1]);
        return std::string("Icon/booster_random_hint");
      };
    btn->onGetBoosterConfig = [this] { return row; };
    btn->Init(ItemType::RANDOM_HINT, [] {}, [] {}, {}, owner, {});
    const std::string at = "level " + std::to_string(c.level) + (c.provider ? " with a provider" : "");
    EXPECT_EQ(own->GetColor(), c.background) << at;
    ASSERT_NE(own->GetSprite(), nullptr) << at;
    EXPECT_EQ(btn->imgIcon->GetColor(), c.icon) << at;
    ASSERT_NE(btn->imgIcon->GetSprite(), nullptr) << at;
    // Compares sprite pointers, which relies on a repeated load of one name returning the same
    // sprite. With a provider its name wins over the icon in the setting.
    EXPECT_EQ(btn->imgIcon->GetSprite(), engine::Sprites::Get().Load(c.iconSprite)) << at;
    if (c.provider) {
      EXPECT_EQ(looks, std::vector<bool>{true}) << "asked once, for the unlocked look";
      EXPECT_EQ(btn->imgIcon->GetRectTransform()->SizeDelta(), btn->imgIcon->GetSprite()->Size()) << "at its native size";
    }
  }
}

}  // namespace
