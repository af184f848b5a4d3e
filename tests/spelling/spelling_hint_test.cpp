// The booster base's charging and the hint booster: reveal order after a tips pattern, the flight and
// its lock, the last hint finishing the level, nothing left to hint, the free-hint video's reward.
#include <gtest/gtest.h>

#include "booster_fakes.h"
#include "spelling/boosters/game2_hint.h"
#include "spelling/screen/game2_blasting.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/game2_video.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

// These tests charge for and play hints on a really opened level, with fake booster rows, tutorial
// and adverts around it. A tap on the hint passes the charging check, sends spelled letters back,
// picks the leftmost slot without a hint, and locks touch while the letter flies. The hint data
// changes at once but the slot's mask only on arrival, so the tests read both. Expected costs,
// offers and events are compared after simulated time has been stepped on.
class SpellingHint : public SpellingScreenTest {
 protected:
  // The rows must be installed before a test opens a level. The listener handle is kept as a
  // member, and its callback writes to this fixture.
  SpellingHint() {
    rows.Install();
    offers_ = VEventManager::Instance()->Listen<GameEvents::OnCanUseItem>(
        [this](GameEvents::OnCanUseItem& e) { offers.push_back(e.BuyItemType); });
  }
  std::string Hinted() const {
    std::string out;
    for (const std::string& h : data->Hinted) out += h;
    return out;
  }
  // A slot without a mask adds "?", so later letters keep their places and the substr checks still
  // point at the right slot.
  std::string Masks() const {
    std::string out;
    for (const auto& m : data->HintMasks) out += m ? m->LetterContent() : "?";
    return out;
  }
  // Hides the base fixture's method of the same name, hence the qualified call inside. The rfind
  // from position 0 is a starts-with test.
  std::vector<std::string> Tracked(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : SpellingScreenTest::Tracked())
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }

  FakeBoosterRows rows;
  StepTutorial* tutorial = Plug<StepTutorial>();
  std::vector<ItemType> offers;
  std::shared_ptr<VEventListener> offers_;
};

// Each row is checked in two steps, CanUseItem and then ConsumeItem. With 2 hints and 100 coins,
// one hint is taken and the coins stay. With 30 coins and none owned, the price of 30 is paid and
// tracked.
TEST_F(SpellingHint, ChargingTakesAnOwnedItemFirstThenACoinRowsPriceAndOffersTheBoosterOtherwise) {
  struct Case {
    const char* name;
    int bits, price;
    int64_t owned, coins;
    bool usable;
    std::vector<std::pair<ItemType, int64_t>> costs;
    std::vector<std::string> tracked;
    // Counts paid uses: an owned item or coins make it 1, while a free use leaves it at 0.
    int usage;
  };
  const int FREE = VTableUtil::BOOSTER_GET_TYPE_FREE, COIN = VTableUtil::BOOSTER_GET_TYPE_COIN;
  const std::vector<Case> cases{
      {"free, price 0, nothing owned", FREE, 0, 0, 0, true, {}, {}, 0},
      {"coin row, 30 coins", COIN, 30, 0, 30, true, {{ItemType::COIN, 30}}, {"item_cost:COIN_RANDOM_HINT"}, 1},
      {"coin row, 29 coins", COIN, 30, 0, 29, false, {}, {}, 0},
      {"items owned", COIN, 30, 2, 100, true, {{ItemType::RANDOM_HINT, 1}}, {}, 1},
      // A free row never takes the coins its button did not show.
      {"free row with a price", FREE, 30, 0, 100, true, {}, {}, 0},
      {"free row, item owned", FREE, 30, 1, 100, true, {{ItemType::RANDOM_HINT, 1}}, {}, 1},
  };
  ASSERT_TRUE(Open(2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rows.rows[ItemType::RANDOM_HINT] = MakeBooster("random_hint", ItemType::RANDOM_HINT, c.bits, c.price);
    rows.Install();
    // The level stays open across the cases, so stock, costs, events, offers and usage are all
    // reset here, or one case would leak into the next.
    world.player.items = {{ItemType::RANDOM_HINT, c.owned}, {ItemType::COIN, c.coins}};
    world.player.costs.clear();
    tracking->events.clear();
    offers.clear();
    data->inGameItemUsage.clear();
    Game2ItemFunctionBase& base = *screen->ToolHint;
    EXPECT_EQ(base.CanUseItem(ItemType::RANDOM_HINT), c.usable);
    // A refusal sends exactly one offer event and a permission sends none, so the check itself has
    // a side effect.
    EXPECT_EQ(offers.size(), c.usable ? 0u : 1u);
    // Consuming is only valid after a yes; the refused case must leave costs and usage empty.
    if (c.usable) base.ConsumeItem(ItemType::RANDOM_HINT);
    EXPECT_EQ(world.player.costs, c.costs);
    EXPECT_EQ(Tracked("item_cost"), c.tracked);
    EXPECT_EQ(data->GetInGameItemUsage(ItemType::RANDOM_HINT), c.usage);
  }
}

// Follows three hints from "c***" to "cats". Five items are owned, so three charges leave two.
TEST_F(SpellingHint, HintsRevealTheLeftmostUnhintedSlotsAndTheLastOneClearsTheLevel) {
  world.player.items[ItemType::RANDOM_HINT] = 5;
  ASSERT_TRUE(Open(2));  // "cats" with the tips pattern "c***"
  ASSERT_EQ(Hinted(), "c***");
  Spell("ts");
  screen->ToolHint->OnHint();
  EXPECT_EQ(Row(), "____") << "the spelled letters went back to the grid";
  EXPECT_EQ(Hinted(), "ca**");
  EXPECT_TRUE(tutorial->finished == std::vector<std::string>{"step3"});
  EXPECT_EQ(Count("hint"), 1);
  EXPECT_FALSE(screen->InputOn()) << "touch is off for the flight";
  // At 0.3 s the letter is still in flight: the data already says "ca**" while the mask still
  // shows "*". By 0.6 s it has landed and touch is back.
  Seconds(0.3);
  EXPECT_EQ(Masks().substr(1, 1), "*") << "the slot shows its letter on arrival";
  Seconds(0.3);
  EXPECT_EQ(Masks().substr(0, 2), "ca");
  EXPECT_EQ(Count("hint_hit"), 1);
  EXPECT_TRUE(screen->InputOn());
  EXPECT_TRUE(screen->ToolRetrieve->IsDirty());

  screen->ToolHint->OnHint();
  Seconds(0.6);
  EXPECT_EQ(Hinted(), "cat*");
  EXPECT_TRUE(clears.empty());
  screen->ToolHint->OnHint();
  // Long enough for the flight to land, yet short enough to look before the level finishes, when
  // touch must still be off.
  Seconds(0.55);
  EXPECT_EQ(Hinted(), "cats");
  EXPECT_FALSE(screen->InputOn()) << "the last hint keeps touch off into the finish";
  EXPECT_EQ(world.player.costs.size(), 3u);
  EXPECT_EQ(world.player.items[ItemType::RANDOM_HINT], 2);
  // Waits at most ten seconds and stops at the first clear, so the test doesn't depend on the
  // length of the finish.
  for (int i = 0; i < 10 && clears.empty(); ++i) Seconds(1);
  EXPECT_EQ(clears.size(), 1u) << "the hinted word clears the level";
  EXPECT_TRUE(std::find(data->FoundWords().begin(), data->FoundWords().end(), "cats") == data->FoundWords().end())
      << "a word finished by hints is not a found word";
}

// Items are in stock, so the charging check passes and the only reason to stop is that no slot is
// left.
TEST_F(SpellingHint, WithNothingLeftToHintTheLettersGoBackAndNothingIsCharged) {
  world.player.items[ItemType::RANDOM_HINT] = 5;
  ASSERT_TRUE(Open(2));
  // Filling the data directly is enough to leave nothing to hint, as the next slot is chosen from
  // here and not from what the masks show.
  data->Hinted = {"c", "a", "t", "s"};
  Spell("ca");
  ASSERT_EQ(Row(), "CA__");
  screen->ToolHint->OnHint();
  EXPECT_EQ(Row(), "____");
  EXPECT_TRUE(world.player.costs.empty());
  EXPECT_EQ(Count("hint"), 0);
  EXPECT_TRUE(screen->InputOn());
  EXPECT_TRUE(tutorial->finished.empty());
}

// The charging check comes before the letters are sent back. That order keeps "C___" in place
// here, whereas a hint that can be paid for clears the row even when no slot is left.
TEST_F(SpellingHint, WithoutItemsOrCoinsTheHintOnlyOffersTheBooster) {
  ASSERT_TRUE(Open(2));
  Spell("c");
  screen->ToolHint->OnHint();
  EXPECT_EQ(offers, std::vector<ItemType>{ItemType::RANDOM_HINT});
  EXPECT_EQ(Row(), "C___") << "a refused hint leaves the row alone";
  EXPECT_EQ(Hinted(), "c***");
}

TEST_F(SpellingHint, ALockedBoosterTapOpensItsPageExceptOnLevelOne) {
  struct Pages final : ITutorial {
    // A call without a booster id is recorded as "all", so the test can tell one booster's page
    // from the general one.
    void ShowHowToPlay(std::optional<std::string> booster, bool fade) override { asked.push_back(booster.value_or("all")); }
    std::vector<std::string> asked;
  };
  Pages* pages = Plug<Pages>();
  ASSERT_TRUE(Open(1));
  screen->ToolHint->OnLockedBoosterClicked(ItemType::RANDOM_HINT);
  EXPECT_TRUE(pages->asked.empty());
  // Only the player's level changes; the level 1 screen stays open. The exception thus follows the
  // player's progress, not the level on screen.
  world.player.level = 2;
  screen->ToolBlasting->OnLockedBoosterClicked(ItemType::BLASTING);
  EXPECT_EQ(pages->asked, std::vector<std::string>{"blasting"});
}

TEST_F(SpellingHint, TheFreeHintRewardRevealsTheNextSlotForFree) {
  FakeAdverts* ads = Plug<FakeAdverts>();
  // With coins at hand a mistaken charge would go through and show up in the costs.
  world.player.items[ItemType::COIN] = 100;
  ASSERT_TRUE(Open(2));
  TapOn(*View()->btnFreeHintVideo);
  ASSERT_EQ(ads->pending, std::vector<RvSlot>{RvSlot::PRE_AUTO_HINT});
  // The reward goes straight to the flight: the same data change, lock and landing as a paid hint,
  // but no cost and no usage count.
  ads->AnswerPending(true);
  EXPECT_EQ(Hinted(), "ca**");
  EXPECT_FALSE(screen->InputOn());
  Seconds(0.6);
  EXPECT_EQ(Masks().substr(0, 2), "ca");
  EXPECT_TRUE(screen->InputOn());
  EXPECT_TRUE(world.player.costs.empty());
  EXPECT_EQ(data->GetInGameItemUsage(ItemType::RANDOM_HINT), 0);
  Seconds(1);
  EXPECT_FALSE(View()->btnFreeHintVideo->gameObject().ActiveInHierarchy()) << "the button leaves after the flight";
}

}  // namespace
}  // namespace spelling_test
