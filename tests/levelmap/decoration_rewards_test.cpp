/*
 * Checks when decoration rewards become available, what they pay and how they are announced, and
 * also how talk lines are chosen. The tests start a player at a chosen level, take rewards singly
 * or by event, move the `now` clock and call TryToRefreshDecoRwardState before asking again. The
 * item counts follow from the fixture rows, which pay 3 the first time and 1 on a later cycle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/core/event_manager.h"
#include "journey_fixture.h"

namespace {

using journey_test::JourneyTest;
using journey_test::TimeZone;

class RewardTest : public JourneyTest {
 public:
  void SetUp() override {
    JourneyTest::SetUp();
    listener = VEventManager::Instance()->Listen<LevelMapEvents::OnDecorationRewardStateChanged>(
        [this](auto&) { ++stateChanged; });
  }
  // A player at 14: both decorations of chapter 1 are unlocked.
  void StartAt14() {
    Start(14, {100009});
    logic->TryToRefreshDecoRwardState();
  }
  // unlockLevel has to be 10, 13 or 17, the fixture's unlock levels, since the list found is
  // dereferenced at once.
  DecorationInfo* Deco(int unlockLevel) { return logic->GetDecorationByLevel(unlockLevel)->front(); }
  int64_t DecorItems() { return record->GetItemCount(ItemType::DECOR); }

  std::shared_ptr<VEventListener> listener;
  int stateChanged = 0;
};

TEST_F(RewardTest, FirstRewardThenNothingThatDayThenTheCycleRewardNextDay) {
  TimeZone utc("UTC");
  StartAt14();
  DecorationInfo* deco = Deco(10);
  ASSERT_TRUE(deco->HaveReward());
  EXPECT_TRUE(deco->FirstTimeTakeReward());
  deco->TakeReward("");
  EXPECT_EQ(DecorItems(), 3);
  EXPECT_EQ(Tracked().back(), "decor_reward_record:click_decor_collect");
  EXPECT_FALSE(deco->HaveReward());

  now += 3600;  // same day
  logic->TryToRefreshDecoRwardState();
  EXPECT_FALSE(deco->HaveReward());
  EXPECT_EQ(logic->GetDecoRewardCD(), 0) << "the other decoration still waits";

  // The clock started at 00:00 UTC and stands at 01:00, so this lands at 01:00 the next day. The
  // second payment is the cycle amount, which takes the items from 3 to 4.
  now += 86400;
  logic->TryToRefreshDecoRwardState();
  ASSERT_TRUE(deco->HaveReward());
  EXPECT_FALSE(deco->FirstTimeTakeReward());
  deco->TakeReward("auto");
  EXPECT_EQ(DecorItems(), 4);
  EXPECT_EQ(Tracked().back(), "decor_reward_record:auto");
}

TEST_F(RewardTest, NoResetOnTheDayTheRecordWasMade) {
  TimeZone utc("UTC");
  now += 3600;
  StartAt14();
  Deco(10)->TakeReward("");
  Deco(13)->TakeReward("");
  now += 20 * 3600;  // 21:00 the same day
  logic->TryToRefreshDecoRwardState();
  EXPECT_FALSE(logic->HaveDecoReward());
  // Both rewards are taken, so the countdown is no longer 0 but runs to the next midnight: 24:00 -
  // 21:00 = 3 hours.
  EXPECT_EQ(logic->GetDecoRewardCD(), 3 * 3600);
}

// The record is made at 22:00 UTC, the refresh comes 4 hours later: past midnight in UTC, the same
// morning in Tokyo (UTC+9).
TEST_F(RewardTest, ResetAtLocalMidnightEvenUnder24Hours) {
  for (const char* zone : {"UTC", "Asia/Tokyo"}) {
    SCOPED_TRACE(zone);
    TimeZone tz(zone);
    // Start builds a record only when there is none. Dropping it makes the Tokyo round create its
    // own at the clock set below instead of reusing the one from the UTC round.
    record.reset();
    now = 1709251200 + 22 * 3600;
    StartAt14();
    Deco(10)->TakeReward("");
    now += 4 * 3600;
    logic->TryToRefreshDecoRwardState();
    EXPECT_EQ(Deco(10)->HaveReward(), std::string(zone) == "UTC");
    Restart();
    ASSERT_TRUE(journey_test::LoadTexts(journey_test::FixtureTexts()));  // the tables belong to the run
  }
}

TEST_F(RewardTest, TakeAllSumsTheCurrentChaptersWaitingRewards) {
  StartAt14();
  Deco(13)->TakeReward("");
  // The first reward of level 13 is already in this count, so the event can add only the 3 of
  // level 10.
  const int64_t before = DecorItems();
  auto e = LevelMapEvents::OneKeyTakeDecorationReward::Create(nullptr);
  VEventManager::Instance()->Send(e);
  EXPECT_EQ(DecorItems(), before + 3);
  EXPECT_FALSE(logic->HaveDecoReward());
  EXPECT_TRUE(log_.Contains("[LevelMapLogic]OnOnkeyTakeDecorationReward:3"));
  EXPECT_EQ(scene.decorationRefreshCount, 1);
  // The count runs from SetUp, so the single TakeReward above must not have added an announcement
  // of its own.
  EXPECT_EQ(stateChanged, 1);
  EXPECT_GT(logic->GetDecoRewardCD(), 0);
}

TEST_F(RewardTest, TakeAllOfNothingStillTracksAndAnnounces) {
  Start(5);
  logic->TryToRefreshDecoRwardState();
  VEventManager::Instance()->Send(LevelMapEvents::TakeChapterDecorationRewardByLevel::Create(5));
  EXPECT_EQ(DecorItems(), 0);
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"decor_reward_record:all_collect"}));
  EXPECT_TRUE(log_.Contains("[LevelMapLogic]OnTakeChapterDecorationRewardByLevel:0"));
  EXPECT_EQ(stateChanged, 1);
}

TEST_F(RewardTest, ADecorationOutsideTheCurrentChapterHasNoReward) {
  // Both chests of chapter 1 are taken, so the level is not held back and chapter 2 becomes the
  // current one.
  Start(20, {100009, 100015});
  logic->TryToRefreshDecoRwardState();
  EXPECT_EQ(logic->GetCurrentChapter()->Id(), 2);
  EXPECT_FALSE(Deco(10)->HaveReward());
  EXPECT_TRUE(Deco(17)->HaveReward());
}

// Draws 0 every time.
class ZeroRandom final : public RandomGenerator {
 public:
  double NextDouble() override { return 0; }

 private:
  int32_t Draw(int32_t min, int32_t) override { return min; }
};

TEST_F(RewardTest, TalkLinesNeverRepeatThePreviousOne) {
  Start(14);
  logic->TalkRandom().Set(std::make_unique<ZeroRandom>());
  DecorationInfo* deco = Deco(10);
  std::vector<std::string> lines;
  for (int i = 0; i < 3; ++i) lines.push_back(deco->GetTalkContent(false, TalkState::talk_other));
  // A draw of 0 picks the first candidate, and the line said last is not a candidate: A, then B
  // out of {B, C}, then A out of {A, C}.
  EXPECT_EQ(lines, (std::vector<std::string>{"TID_A", "TID_B", "TID_A"}));
  EXPECT_EQ(deco->GetTalkContent(true, TalkState::talk_welcome), "TID_12");
  EXPECT_EQ(deco->GetTalkContent(true, TalkState::talk_welcome), "TID_12");  // one line repeats
  EXPECT_EQ(deco->GetTalkContent(true, TalkState::talk_intro), "TID_CODE_INTRO_DECORATION_REWARD");
}

}  // namespace
