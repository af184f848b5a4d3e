// The crossword screen's controls: booster buttons with count and price, the hint reminder and its
// reset by a find, no reminder while the hint is locked, the tip animations frozen and resumed, the
// settings group, the left-hand toggle behind the curtain and the beginner-pack entry with its time left.
#include <gtest/gtest.h>

#include "booster_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localization_manager.h"
#include "ui/common/change_dialog.h"

namespace puzzle_test {
namespace {

// Drives the crossword screen's controls on level 1 through clicks, drags and direct calls, then
// reads the view's state back. The constructor sets a 20 second reminder time and player level 5
// before any screen opens, and a test that needs another level, item count or preference changes
// it ahead of Open. Time moves only through Frames and Seconds, so waits can be checked to a
// fraction of a second.
class BoosterButtonsTest : public BoosterScreenTest {
 protected:
  BoosterButtonsTest() {
    LoadGameConfigWith(VTableGameConfigEntry::ID_REMIND_BOOSTER_TIME, 20);
    world_.player.level = 5;
  }
  // A missing button or one without an Animation counts as not playing, so a wait on it runs to
  // its limit instead of crashing.
  static bool Playing(BoosterBtn* b, const char* clip) {
    auto* a = b ? b->gameObject().GetComponent<engine::Animation>() : nullptr;
    return a && a->IsPlaying(clip);
  }
};

TEST_F(BoosterButtonsTest, TheButtonsShowTheCountOrThePriceAndOnlyTheTwoInUse) {
  world_.player.items = {{ItemType::SHUFFLE, 0}, {ItemType::RANDOM_HINT, 3}};
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  PuzzleGameView& v = *d->View();
  BoosterBtn& hint = *v.randomHintBtn.Get();
  EXPECT_TRUE(hint.GetUnlocked());
  EXPECT_TRUE(hint.countNode->ActiveSelf());
  EXPECT_EQ(hint.count->GetText(), "3");
  // Three uses take the count from 3 to 0, the point where the price replaces it.
  for (int i = 0; i < 3; ++i) d->ConsumeItem(ItemType::RANDOM_HINT);
  hint.Sync();  // the test's record sends no item changes
  EXPECT_FALSE(hint.countNode->ActiveSelf());
  EXPECT_TRUE(hint.priceNode->ActiveSelf());
  EXPECT_EQ(hint.price->GetText(), "60");
  EXPECT_TRUE(v.shuffleBtn->gameObject().GetComponentsInChildren<engine::Text>(false).empty())
      << "the free shuffle shows neither count nor price";
  EXPECT_FALSE(v.pointHintBtn->gameObject().ActiveSelf());
  EXPECT_FALSE(v.multiHintBtn->gameObject().ActiveSelf());
  EXPECT_FALSE(v.preBonusBtn->gameObject().ActiveSelf());
  EXPECT_TRUE(v.bottomRoot->ActiveSelf());
  EXPECT_TRUE(v.extraBtnTip->ActiveSelf()) << "level 1 has words of an invalid length";
  EXPECT_FALSE(v.dictBtn->gameObject().Parent()->ActiveSelf()) << "no word found yet";
}

TEST_F(BoosterButtonsTest, TheHintButtonWigglesEveryRemindTimeAndAFindRestartsTheWait) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  BoosterBtn* hint = d->View()->randomHintBtn.Get();
  ASSERT_EQ(d->RemindBoosters().size(), 1u);
  // Game seconds until the next wiggle starts.
  auto untilWiggle = [&] {
    const double from = engine::Time::GameTime();
    // At 64 frames a second the loop gives up after 30 seconds. A reminder that never comes thus
    // returns about 30, outside the tolerances below, and a clip already running returns 0.
    for (int i = 0; i < 64 * 30 && !Playing(hint, "Game_Dialog_hint_tips"); ++i) Frames(1);
    return engine::Time::GameTime() - from;
  };
  EXPECT_NEAR(untilWiggle(), 20, 1.5) << "20 s after the set-up, a little before play starts";
  // Lets the first wiggle finish, or the next wait would end at once. This second is part of the
  // 20, which leaves 19.
  Seconds(1);
  EXPECT_NEAR(untilWiggle(), 19, 0.05) << "every 20 s";
  Seconds(5);
  // Stays at -1 if the event never arrives, which the assertion after the drag catches.
  double found = -1;
  listeners_.push_back(VEventManager::Instance()->Listen<GameEvents::FindRightWordInGame>(
      [&](GameEvents::FindRightWordInGame&) { found = engine::Time::GameTime(); }));
  DragWord(*d, "cats");
  Seconds(2);
  ASSERT_GT(found, 0);
  // The returned wait is ignored because it starts two seconds after the drag; the interval that
  // matters runs from the event's own time.
  untilWiggle();
  EXPECT_NEAR(engine::Time::GameTime() - found, 20, 0.05) << "the find restarted the wait";
}

TEST_F(BoosterButtonsTest, ALockedHintIsNeverRemindedAndFrozenTipsResumeWhereTheyStood) {
  // Replaces the constructor's level 5 before the screen opens, so the hint is still locked when
  // the reminder list is built.
  world_.player.level = 1;
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  BoosterBtn* hint = d->View()->randomHintBtn.Get();
  EXPECT_TRUE(d->RemindBoosters().empty());
  // Longer than two reminder periods of 20 seconds, so a late first reminder would show too.
  Seconds(45);
  EXPECT_FALSE(Playing(hint, "Game_Dialog_hint_tips"));

  auto* anim = hint->gameObject().GetComponent<engine::Animation>();
  // Started by hand, as no reminder will play the clip here.
  anim->Play("Game_Dialog_hint_tips");
  Seconds(0.2);
  d->TipsAnimStop();
  const float stoppedAt = anim->GetState("Game_Dialog_hint_tips")->time;
  Seconds(1);
  EXPECT_FLOAT_EQ(anim->GetState("Game_Dialog_hint_tips")->time, stoppedAt);
  d->TipsAnimContinue();
  // Shorter than the 0.2 seconds played before the stop: a clip restarted from zero would stand
  // near 0.1 and fail the check, so passing means it resumed.
  Seconds(0.1);
  EXPECT_GT(anim->GetState("Game_Dialog_hint_tips")->time, stoppedAt);
}

TEST_F(BoosterButtonsTest, TheLeftHandToggleFlipsTheLayoutBehindTheCurtain) {
  PrefsDefine::HandType.SetValue(0);
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  PuzzleGameView& v = *d->View();
  auto* hint = dynamic_cast<engine::RectTransform*>(&v.randomHintBtn->transform());
  // Taken before the toggle as the reference: the left-hand layout must put the button at the same
  // distance on the other side, with x negated.
  const float rightX = hint->AnchoredPosition().x;
  v.settingBtn->Click();
  Seconds(0.3);
  EXPECT_TRUE(v.goSettingGroup->ActiveSelf());
  v.togLeftHand->SetIsOn(true);
  EXPECT_TRUE(MainChangeDialog::IsShowing());
  EXPECT_EQ(PrefsDefine::HandType.Value(), 0) << "nothing moves until the curtain covers the screen";
  Seconds(3);
  EXPECT_EQ(PrefsDefine::HandType.Value(), 1);
  EXPECT_FLOAT_EQ(hint->AnchoredPosition().x, -rightX);
  EXPECT_FALSE(MainChangeDialog::IsShowing());
  v.btnSettingGroupClose->Click();
  Seconds(0.3);
  EXPECT_FALSE(v.goSettingGroup->ActiveSelf());
}

TEST_F(BoosterButtonsTest, TheBeginnerPackEntryShowsItsTimeLeftOnlyWhileThePackIsOnOffer) {
  FakeShop& shop = Plug<FakeShop>();
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  VLocalizationManager::Instance()->Init();
  // The entry depends on this key as well as on the shop's offer. It is set first, so the hidden
  // entry below is down to the closed pack alone.
  engine::Engine::Current().GetPrefs().SetInt("LAST_POP_BEGINNER_PACKAGE_TIME", 1700000000);
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  engine::GameObject* entry = d->View()->beginnerPackEntry.Get();
  EXPECT_FALSE(entry->ActiveSelf());
  shop.packOpen = true;
  // Whole hours run on past a day; above two days the days show.
  for (auto [seconds, text] : {std::pair{int64_t{86399}, "23:59:59"}, std::pair{int64_t{100000}, "27:46:40"},
                               std::pair{int64_t{172800}, "48:00:00"}, std::pair{int64_t{200000}, "2d 7h 33m"}}) {
    shop.packLeft = seconds;
    // The label is given just over a second to pick up each new value. 100000 s is 27 h, 46 min
    // and 40 s; 200000 s is 2 days, 7 h and 33 min, with the last 20 s dropped. Exactly 172800 s
    // still reads as 48 hours, so days begin only above that.
    Seconds(1.05);
    EXPECT_TRUE(entry->ActiveSelf());
    EXPECT_EQ(entry->GetComponentInChildren<engine::Text>(true)->GetText(), text);
  }
  auto* button = entry->GetComponentInChildren<engine::Button>(true);
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_EQ(shop.packOpened, 1);
  // The test leaves packOpen set, so removing the key is the only change it makes before expecting
  // the entry to hide.
  engine::Engine::Current().GetPrefs().DeleteKey("LAST_POP_BEGINNER_PACKAGE_TIME");
  Seconds(1.1);
  EXPECT_FALSE(entry->ActiveSelf());
}

}  // namespace
}  // namespace puzzle_test
