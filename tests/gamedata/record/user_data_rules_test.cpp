/*
 * Checks the rules the record applies by itself, with no save logic attached, and then the
 * functions that build tracking events and choose portraits. The fixture subscribes to the
 * record's notifications and collects them, so a rule can be checked both by the stored state and
 * by what was raised. Item and level rules sit in tables: a row puts the record in a start state,
 * runs one operation and compares, so it does not depend on the row before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gamedata/record/item_change_tracking.h"
#include "gamedata/record/user_info_utils.h"
#include "record_fixture.h"

namespace {

using record_test::RecordTest;

struct Change {
  ItemType type;
  int64_t before, after;
  std::string reason;
  bool operator==(const Change&) const = default;
};

class UserDataRulesTest : public RecordTest {
 protected:
  void SetUp() override {
    record = NewRecord();
    record->OnItemChanged.Subscribe([this](ItemType t, int64_t b, int64_t a, std::string_view r) {
      changes.push_back({t, b, a, std::string(r)});
    });
    record->OnLevelChanged.Subscribe([this](int level) { levels.push_back(level); });
    record->OnDataDirty.Subscribe([this] { ++dirtyMarks; });
  }
  std::unique_ptr<UserData> record;
  std::vector<Change> changes;
  std::vector<int> levels;
  int dirtyMarks = 0;
};

TEST_F(UserDataRulesTest, NewRecordHoldsNewPlayerCoinsAndDefaults) {
  EXPECT_EQ(record->GetCoin(), 100);
  EXPECT_FALSE(record->GetItemHistoryStatus(ItemType::COIN)) << "the new-player coins are no first own";
  EXPECT_EQ(record->Level(), 1);
  EXPECT_EQ(record->GroupId(), 2);
  EXPECT_EQ(record->CreateTime(), kNow);
  EXPECT_EQ(record->CreateVersion(), 10);
  EXPECT_TRUE(changes.empty());
}

// A row with no value in raised expects the operation to raise nothing; lockStatus is the owned
// flag expected after a start at false.
struct ItemCase {
  const char* name;
  int64_t owned;
  std::function<void(UserData&)> op;
  int64_t count;
  std::optional<Change> raised;
  bool lockStatus;
};

TEST_F(UserDataRulesTest, ItemRules) {
  const ItemType H = ItemType::POINT_HINT;
  // The owned flag follows the count cut to 32 bits: 5 sets it, while 2^32 becomes 0 and INT64_MAX
  // becomes -1, so neither does. Costs stop at 0 (10 - 30 gives 0) and additions at INT64_MAX, and
  // the event carries the count really reached.
  std::vector<ItemCase> cases = {
      {"add", 2, [&](UserData& u) { u.AddItem(H, 3, "shop"); }, 5, Change{H, 2, 5, "shop"}, true},
      {"add zero", 2, [&](UserData& u) { u.AddItem(H, 0, "x"); }, 2, std::nullopt, false},
      {"add negative", 2, [&](UserData& u) { u.AddItem(H, -4, "x"); }, 2, std::nullopt, false},
      {"cost", 5, [&](UserData& u) { u.CostItem(H, 2, "use"); }, 3, Change{H, 5, 3, "use"}, true},
      {"cost zero", 5, [&](UserData& u) { u.CostItem(H, 0, "use"); }, 5, std::nullopt, false},
      {"cost negative", 5, [&](UserData& u) { u.CostItem(H, -1, "use"); }, 5, std::nullopt, false},
      {"cost more than owned stops at 0, lock untouched", 10, [&](UserData& u) { u.CostItem(H, 30, "use"); }, 0,
       Change{H, 10, 0, "use"}, false},
      {"set to the same count still raises", 7, [&](UserData& u) { u.SetItemCount(H, 7, "gm"); }, 7,
       Change{H, 7, 7, "gm"}, true},
      {"set negative gives 0", 7, [&](UserData& u) { u.SetItemCount(H, -3, "gm"); }, 0, Change{H, 7, 0, "gm"}, false},
      {"a count whose low 32 bits are 0 does not mark owned", 0,
       [&](UserData& u) { u.SetItemCount(H, int64_t{1} << 32, "gm"); }, int64_t{1} << 32,
       Change{H, 0, int64_t{1} << 32, "gm"}, false},
      {"add saturates instead of wrapping", INT64_MAX - 1, [&](UserData& u) { u.AddItem(H, 5, "x"); }, INT64_MAX,
       Change{H, INT64_MAX - 1, INT64_MAX, "x"}, false},
      {"history status from a positive count", 0, [&](UserData& u) { u.SetItemHistoryStatus(H, 1); }, 0,
       std::nullopt, true},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written straight into the record, so the start state raises nothing and the flag begins at
    // false in each row.
    record->GetItemInfo(H) = UserData::ItemInfo{H, c.owned, false};
    changes.clear();
    c.op(*record);
    EXPECT_EQ(record->GetItemCount(H), c.count);
    EXPECT_EQ(record->GetItemHistoryStatus(H), c.lockStatus);
    if (c.raised) EXPECT_EQ(changes, std::vector<Change>{*c.raised});
    else EXPECT_TRUE(changes.empty());
  }
  // The counter is not reset in the loop, so a mark from any row would show here.
  EXPECT_EQ(dirtyMarks, 0) << "item changes leave the dirty mark to the logic";
}

struct LevelCase {
  const char* name;
  int stored;
  std::function<void(UserData&)> op;
  int level;
  std::vector<int> raised;
};

TEST_F(UserDataRulesTest, LevelRules) {
  // The highest level here is 30 and one more is allowed, so 100 becomes 31. Unlocking 3 at level
  // 5 keeps 5 and still reports 5. Reading a stored 0 repairs it silently, with no event or dirty
  // mark.
  std::vector<LevelCase> cases = {
      {"unlock forward", 1, [](UserData& u) { u.UnlockLevel(5); }, 5, {5}},
      {"unlock backward keeps the level but still notifies", 5, [](UserData& u) { u.UnlockLevel(3); }, 5, {5}},
      {"unlock stops at the highest level + 1", 29, [](UserData& u) { u.UnlockLevel(100); }, 31, {31}},
      {"unlock repairs a stored 0 first", 0, [](UserData& u) { u.UnlockLevel(-2); }, 1, {1}},
      {"debug level can go back", 10, [](UserData& u) { u.GMSetLevel(3); }, 3, {3}},
      {"debug level is clamped above", 10, [](UserData& u) { u.GMSetLevel(100); }, 31, {31}},
      {"debug level is clamped below", 10, [](UserData& u) { u.GMSetLevel(-3); }, 1, {1}},
      {"a stored 0 reads as 1 and is repaired", 0, [](UserData& u) { u.Level(); }, 1, {}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    record->Members().level = c.stored;
    levels.clear();
    dirtyMarks = 0;
    c.op(*record);
    // Compared through the raw member, because Level() would repair a 0 and hide it.
    EXPECT_EQ(record->Members().level, c.level);
    EXPECT_EQ(levels, c.raised);
    EXPECT_EQ(dirtyMarks, c.raised.empty() ? 0 : 1);
  }
}

TEST_F(UserDataRulesTest, LevelQueries) {
  struct Q {
    int level, group, safe;
    bool master;
  };
  // Three levels form a group: 3 is in group (3 - 1) / 3 + 1 = 1 and 4 opens group 2. Level 31
  // lies past the last one, so SafeLevel stays at 30 and master mode is on.
  for (Q q : {Q{1, 1, 1, false}, Q{3, 1, 3, false}, Q{4, 2, 4, false}, Q{30, 10, 30, false}, Q{31, 11, 30, true}}) {
    record->Members().level = q.level;
    EXPECT_EQ(record->GroupLevel(), q.group) << q.level;
    EXPECT_EQ(record->SafeLevel(), q.safe) << q.level;
    EXPECT_EQ(record->InMasterMode(), q.master) << q.level;
  }
}

TEST(ItemTypeNames, ByNameIgnoringCaseElseCoin) {
  EXPECT_EQ(UserData::GetItemTypeByName("pre_bonus"), ItemType::PRE_BONUS);
  EXPECT_EQ(UserData::GetItemTypeByName("Weekend_Score"), ItemType::WEEKEND_SCORE);
  EXPECT_EQ(UserData::GetItemTypeByName("gold"), ItemType::COIN);
  EXPECT_EQ(ItemTypeName(ItemType::MULTI_HINT), "MULTI_HINT");
}

TEST_F(UserDataRulesTest, SettersMarkDirtyOnlyOnARealChange) {
  record->SetReferer("");
  record->SetSocialName("");
  record->SetUserName("");
  EXPECT_EQ(dirtyMarks, 0) << "empty social texts and an unchanged name are ignored";
  record->SetReferer("friend");
  record->SetUserName("Ann");
  record->SetUserName("Ann");
  EXPECT_EQ(dirtyMarks, 2);
  // This getter writes: the first call stores the step as unfinished and marks the record, the
  // second finds it and marks nothing.
  EXPECT_FALSE(record->GetIntroState("step2-1"));
  EXPECT_EQ(dirtyMarks, 3) << "a first look at a step stores it";
  EXPECT_FALSE(record->GetIntroState("step2-1"));
  EXPECT_EQ(dirtyMarks, 3);
  record->FinishIntro("step2-1");
  EXPECT_TRUE(record->GetIntroState("step2-1"));
  EXPECT_FALSE(record->GetIntroState("step2-2")) << "steps are told apart by their whole id";
  EXPECT_TRUE(log_.Contains("FinishIntro:step2-1"));
}

TEST_F(UserDataRulesTest, DecorationsAndActivities) {
  int old = 0;
  EXPECT_FALSE(record->VerifyDecorChapter(1, true, old));
  // The flag decides whether a higher chapter is stored. With false the answer is true but the
  // member stays 1; with true it becomes 3 and old receives the 1 it replaced.
  EXPECT_TRUE(record->VerifyDecorChapter(3, false, old));
  EXPECT_EQ(record->Members().decorChapter, 1);
  EXPECT_TRUE(record->VerifyDecorChapter(3, true, old));
  EXPECT_EQ(old, 1);
  EXPECT_EQ(record->Members().decorChapter, 3);

  record->Members().decorationRewrad[4] = false;
  record->TakeDecoReward(4);
  EXPECT_TRUE(record->IsDecoUnlock(4) && record->IsDecoRewardTaken(4));
  record->ClearDecoRewardCD();
  EXPECT_TRUE(record->IsDecoUnlock(4));
  EXPECT_FALSE(record->IsDecoRewardTaken(4));
  EXPECT_GT(record->GetDecoRewardCD(), 0);
  EXPECT_LE(record->GetDecoRewardCD(), 2 * 86400);

  // Without a factory an unknown activity is not created and gives null; with one, the result is
  // stored.
  EXPECT_EQ(record->TryGetActivityData("weekend", nullptr), nullptr);
  UserData::ActivityData* a = record->TryGetActivityData("weekend", [] {
    UserData::ActivityData d;
    d.Score = 9;
    return d;
  });
  ASSERT_NE(a, nullptr);
  a->SaveRank(3, "g1");
  // Clear returns the old values and resets the stored entry in place. The last check reads Rank
  // -1 through the record, which shows that the pointer leads to the stored entry, not to a copy.
  UserData::ActivityData done = a->Clear();
  EXPECT_EQ(done.Score, 9);
  EXPECT_EQ(done.Rank, 3);
  EXPECT_EQ(record->GetActivityData("weekend")->Rank, -1);
}

TEST_F(UserDataRulesTest, LoginRewardMarksItsOwnerDirty) {
  record->DailyRewrd().Take(3, kNow);
  EXPECT_EQ(record->DailyRewrd().TakeCount, 1);
  EXPECT_EQ(dirtyMarks, 1);
  // The field is set back three days directly, which marks nothing, so the second mark comes from
  // TryReset.
  record->DailyRewrd().LastTakeTime = kNow - 3 * 86400;
  record->DailyRewrd().TryReset();
  EXPECT_EQ(record->DailyRewrd().TakeCount, 0) << "taken on an earlier day";
  EXPECT_EQ(dirtyMarks, 2);
}

struct TrackCase {
  ItemType type;
  int64_t before, after;
  std::optional<std::string> expected;  // name and parameters as text
};

TEST(ItemChangeTrackingTable, EventsAndParameters) {
  // Flattens an event to one line, so a row fixes the name, the values and the order of the
  // parameters.
  auto text = [](const TrackingEvent& e) {
    std::string s = e.name;
    for (const auto& [key, value] : e.parameters)
      s += " " + key + "=" +
           (std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value)) : std::get<std::string>(value));
    return s;
  };
  // Amounts are after minus before, so costs are negative: 70 - 100 = -30. Numbers are cut to 32
  // bits: 2^32 + 1 is reported as 1, while the difference of 3 is unaffected.
  std::vector<TrackCase> cases = {
      {ItemType::COIN, 100, 70, "coin_cost coinBefore=100 cost=-30 costType=r"},
      {ItemType::COIN, 10, 60, "coin_gain coinBefore=10 coinAward=50 gainType=r"},
      {ItemType::SHUFFLE, 1, 3, "item_gain itemBefore=1 itemAward=2 itemType=SHUFFLE gainType=r"},
      {ItemType::SHUFFLE, 3, 0, "item_cost itemBefore=3 cost=-3 itemType=SHUFFLE costType=r"},
      {ItemType::COIN, 5, 5, std::nullopt},
      {ItemType::COIN, (int64_t{1} << 32) + 1, (int64_t{1} << 32) + 4, "coin_gain coinBefore=1 coinAward=3 gainType=r"},
  };
  for (const TrackCase& c : cases) {
    auto event = ItemChangeTracking(c.type, c.before, c.after, "r");
    ASSERT_EQ(event.has_value(), c.expected.has_value()) << c.before << "->" << c.after;
    if (event) {
      EXPECT_EQ(text(*event), *c.expected);
    }
  }
}

TEST(UserInfoUtilsTest, APortraitPerUserIdThatNeverChanges) {
  std::string first = UserInfoUtils::GetRandomPhotoUrl("user-42");
  EXPECT_EQ(UserInfoUtils::GetRandomPhotoUrl("user-42"), first);
  EXPECT_TRUE(first.starts_with("Textures/Avatar/touxiang_"));
  std::set<std::string> seen;
  // 200 ids are enough to reach every portrait. The set sorts as text, which matches number order
  // thanks to the two-digit padding, so the size and both ends fix the range 01 to 12.
  for (int i = 0; i < 200; ++i) seen.insert(UserInfoUtils::GetRandomPhotoUrl("u" + std::to_string(i)));
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_EQ(*seen.begin(), "Textures/Avatar/touxiang_01");
  EXPECT_EQ(*seen.rbegin(), "Textures/Avatar/touxiang_12");
}

}  // namespace
