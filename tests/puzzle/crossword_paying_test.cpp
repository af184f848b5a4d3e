// Paying for boosters on the crossword screen and the random hint: owned items before coins, the
// "item_cost" tracking, the shop offer when a use cannot be paid, a free row never charged, the hint's
// flight with its answer completing on landing, the locked button and the unlock announcements.
#include <gtest/gtest.h>

#include "booster_fixture.h"

namespace puzzle_test {
namespace {

using PayingTest = BoosterScreenTest;

// Each row sets the booster's type and price and the player's stock, then gives the expected
// balances after one use. With a price of 60, 60 coins pay exactly and leave 0, while 59 are one
// short and stay 59.
TEST_F(PayingTest, OwnedItemsGoFirstThenCoinsAndAUseThatCannotBePaidSpendsNothing) {
  struct Case {
    const char* name;
    int type, price;
    int64_t owned, coins;
    bool canUse;
    int64_t ownedAfter, coinsAfter;
    bool tracked;
    int uses;
  };
  // The row types are bit flags, so one case can combine them to show that the free flag wins over
  // the coin price.
  const int free = VTableUtil::BOOSTER_GET_TYPE_FREE, coin = kCoinRow;
  for (const Case& c : {
           Case{"owned first", coin, 60, 1, 100, true, 0, 100, false, 1},
           Case{"coins equal to the price", coin, 60, 0, 60, true, 0, 0, true, 1},
           Case{"too few coins", coin, 60, 0, 59, false, 0, 59, false, 0},
           Case{"price 0", coin, 0, 0, 100, true, 0, 100, false, 0},
           Case{"free row with a price takes no coins", free | coin, 60, 0, 100, true, 0, 100, false, 1},
           Case{"free row still takes an owned item", free, 0, 2, 0, true, 1, 0, false, 1},
       }) {
    SCOPED_TRACE(c.name);
    // The row and the stock are replaced before the screen opens, and the recorded events and
    // offers are emptied, so a case sees only its own results.
    rows_[ItemType::RANDOM_HINT] = BoosterRow("random_hint", c.type, c.price);
    world_.player.items = {{ItemType::RANDOM_HINT, c.owned}, {ItemType::COIN, c.coins}};
    tracking_.events.clear();
    offers_.clear();
    PuzzleGameDialog* d = Open(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CanUseItem(ItemType::RANDOM_HINT), c.canUse);
    // The check itself raises the shop offer, exactly one when the use cannot be paid and none
    // otherwise.
    EXPECT_EQ(offers_, c.canUse ? std::vector<ItemType>{} : std::vector<ItemType>{ItemType::RANDOM_HINT});
    // Called even when CanUseItem refused, which shows that consuming guards the balance by itself
    // and does not rely on the caller having asked.
    d->ConsumeItem(ItemType::RANDOM_HINT);
    EXPECT_EQ(world_.player.GetItemCount(ItemType::RANDOM_HINT), c.ownedAfter);
    EXPECT_EQ(world_.player.GetItemCount(ItemType::COIN), c.coinsAfter);
    const std::vector<const TrackingEvent*> costs = tracking_.Named("item_cost");
    // Only the case that really pays coins is tracked. The size is asserted because the first
    // entry is read next.
    ASSERT_EQ(costs.size(), c.tracked ? 1u : 0u);
    if (c.tracked) {
      // The expected 0 matches the owned count of that case, not its 60 coins.
      EXPECT_EQ(Param(*costs[0], "itemBefore"), "0");
      EXPECT_EQ(Param(*costs[0], "itemType"), "COIN_RANDOM_HINT");
    }
    EXPECT_EQ(d->Data()->inGameItemUsage[ItemType::RANDOM_HINT], c.uses);
    manager_->PopDialog(d);
    Seconds(1);
  }
}

TEST_F(PayingTest, TheHintCellTurnsAtOnceItsAnswersFollowUpRunsWhenTheEffectLandsAndTheUseIsPaidAtTakeOff) {
  world_.player.items = {{ItemType::RANDOM_HINT, 1}, {ItemType::COIN, 500}};
  PuzzleGameDialog* d = Open(5);
  ASSERT_NE(d, nullptr);
  GamePlayData& data = *d->Data();
  CrossAnswer* elm = data.GetCrossAnswer("elm");
  LetterCell* last = elm->Letters()[0];
  ASSERT_TRUE(last->IsHide());
  // Hints the cells at index 1 and 2, the "l" and "m" of "elm", so index 0 is the only hidden cell
  // left and the random hint has a clear favourite.
  for (size_t i = 1; i < 3; ++i) Hint(elm->Letters()[i], elm->Content.substr(i, 1));
  // The dictionary button's holder serves as the marker for the answer's follow-up: it is inactive
  // until an answer has been completed.
  engine::GameObject* dictHolder = d->View()->dictBtn->gameObject().Parent();
  ASSERT_FALSE(dictHolder->ActiveSelf());
  engine::RoutineHandle flight = d->OnRandomHint(0, nullptr);
  ASSERT_TRUE(flight);
  EXPECT_FALSE(last->IsHide()) << "the answer nearest completion goes first";
  EXPECT_EQ(world_.player.GetItemCount(ItemType::RANDOM_HINT), 0);
  EXPECT_EQ(world_.player.GetItemCount(ItemType::COIN), 500);
  EXPECT_FALSE(d->GetTouchEnabled());
  // Frame 31 is still before the landing and frame 34 is after it, so the flight has to last about
  // half a second at 64 frames per second.
  Frames(31);
  EXPECT_FALSE(dictHolder->ActiveSelf()) << "the answer's follow-up waits for the landing";
  Frames(3);
  EXPECT_TRUE(dictHolder->ActiveSelf());
  EXPECT_TRUE(d->GetTouchEnabled());
  EXPECT_EQ(fish_.backflips, 1) << "the fish react once the hint has landed";
}

// Plays the same last hint without and then with a coin on the cell and compares the frame counts.
// At 64 frames per second, 0.75 seconds is 48 frames.
TEST_F(PayingTest, AHintCoinOnTheLastCellMakesTheClearWaitThreeQuartersOfASecondLonger) {
  std::vector<int> clearFrames;
  for (bool coin : {false, true}) {
    SCOPED_TRACE(coin);
    world_.player.items = {{ItemType::RANDOM_HINT, 1}};
    PuzzleGameDialog* d = Open(5);
    ASSERT_NE(d, nullptr);
    GamePlayData& data = *d->Data();
    auto* last = dynamic_cast<LetterView*>(data.GetCrossAnswer("lime")->Letters()[1]);
    if (coin) last->TryToSetBonus(1.0f, BonusLetterType::GAME_BONUS);
    Frames(70);
    // Leaves a single hidden cell, so the random hint has no other choice and its landing finishes
    // the board.
    HintAllBut(data, last);
    int cleared = -1;
    auto l = VEventManager::Instance()->Listen<GameEvents::OnLevelClear>([&](GameEvents::OnLevelClear&) { cleared = 0; });
    ASSERT_TRUE(d->OnRandomHint(0, nullptr));
    int frames = 0;
    // Steps single frames so that the count is exact, and gives up after 64 * 8 = 512. The value
    // -1 means that no clear event has arrived yet.
    for (; frames < 64 * 8 && cleared < 0; ++frames) Frames(1);
    // The handler writes to a local of this pass, so it is removed before that local goes out of
    // scope.
    VEventManager::Instance()->RemoveListener(l);
    ASSERT_GE(cleared, 0);
    clearFrames.push_back(frames);
  }
  EXPECT_EQ(clearFrames[1] - clearFrames[0], 48);
}

TEST_F(PayingTest, NothingLeftToHintSpendsNothing) {
  world_.player.items = {{ItemType::RANDOM_HINT, 1}, {ItemType::COIN, 500}};
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  // Null excepts no cell, so the whole board is hinted and OnRandomHint has to return an empty
  // handle without taking a lock or a payment.
  HintAllBut(*d->Data(), nullptr);
  EXPECT_FALSE(d->OnRandomHint(0, nullptr));
  EXPECT_EQ(world_.player.GetItemCount(ItemType::RANDOM_HINT), 1);
  EXPECT_EQ(world_.player.GetItemCount(ItemType::COIN), 500);
  EXPECT_TRUE(d->GetTouchEnabled());
}

TEST_F(PayingTest, TheLockedHintButtonOpensItsPageFromLevelTwo) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    // Plugged in on each pass, so the pages asked at level 1 cannot be mistaken for those of level
    // 2.
    PagesAsked* pages = &Plug<PagesAsked>();
    world_.player.level = level;
    log_.Clear();
    PuzzleGameDialog* d = Open(level);
    ASSERT_NE(d, nullptr);
    BoosterBtn* hint = d->View()->randomHintBtn.Get();
    ASSERT_FALSE(hint->GetUnlocked()) << "the row unlocks at level 3";
    hint->button->Click();
    EXPECT_EQ(pages->asked, level == 1 ? std::vector<std::string>{} : std::vector<std::string>{"random_hint"});
    EXPECT_EQ(world_.player.GetItemCount(ItemType::COIN), 0);
    manager_->PopDialog(d);
    Seconds(1);
  }
}

TEST_F(PayingTest, PlayStartAnnouncesEveryBoosterTheLevelReachedButPreBonusWordsAndNoneInADailyGame) {
  rows_[ItemType::PRE_BONUS] = BoosterRow("pre_bonus_words", kCoinRow, 80, 2);
  rows_[ItemType::MULTI_HINT] = BoosterRow("multi_hint", kCoinRow, 150, 6);
  // The player's level decides, not the level being played: level 1 is opened, yet the hint that
  // unlocks at 3 is announced. The multi hint needs 6 and stays out.
  world_.player.level = 4;
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  // Sorted because the order of the announcements is not part of what is checked.
  std::sort(unlocks_.begin(), unlocks_.end());
  EXPECT_EQ(unlocks_, (std::vector<std::string>{"random_hint", "shuffle"}));
  unlocks_.clear();
  // Switches the type on the live data and calls the trigger directly, so the daily rule is tested
  // without opening a second screen.
  d->Data()->GameType = GameType::DAILY;
  d->TriggerBoosterUnlock();
  EXPECT_TRUE(unlocks_.empty());
}

TEST_F(PayingTest, TheDormantMultiHintRevealsItsCountAtOnceAndHoldsInputUntilTheSeedsLand) {
  rows_[ItemType::MULTI_HINT] = BoosterRow("multi_hint", kCoinRow, 150, 1, 3);
  world_.player.items = {{ItemType::MULTI_HINT, 1}};
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  auto hidden = [&] {
    int n = 0;
    for (CrossAnswer* a : d->Data()->Answers())
      for (LetterCell* c : a->Letters()) n += c->IsHide() ? 1 : 0;
    return n;
  };
  const int before = hidden();
  d->OnMultiHint();
  EXPECT_TRUE(d->MultiHintRunning());
  d->OnMultiHint();  // a second tap while it runs does nothing
  // Checked with no frame run since the tap, so the cells must turn inside the call itself; only
  // the input lock waits for the animation.
  EXPECT_LT(hidden(), before);
  EXPECT_EQ(world_.player.GetItemCount(ItemType::MULTI_HINT), 0);
  EXPECT_FALSE(d->GetTouchEnabled());
  Seconds(2);
  EXPECT_FALSE(d->MultiHintRunning());
  EXPECT_TRUE(d->GetTouchEnabled());
  // One use and one item gone, although the button was tapped twice.
  EXPECT_EQ(d->Data()->inGameItemUsage[ItemType::MULTI_HINT], 1);
}

}  // namespace
}  // namespace puzzle_test
