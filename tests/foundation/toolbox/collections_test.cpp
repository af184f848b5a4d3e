/*
 * Tests small containers and helpers, mainly for what they do at the edges: missing keys, empty
 * lists, unset values and calls that change nothing. BitMaskRelationship gets the most attention:
 * its fixture records the change events, so a test can check the stored status and the
 * announcements together. The others are tested directly on small literal data.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "foundation/toolbox/bit_mask_relationship.h"
#include "foundation/toolbox/collection_extension.h"
#include "foundation/toolbox/lookup_dict.h"
#include "foundation/toolbox/nullable_int.h"

namespace {

enum class Status { Unknown, Friend, Foe };
using Relationship = DevCore::BitMaskRelationship<int32_t, Status>;

struct BitMaskRelationshipTest : ::testing::Test {
  Relationship relationship{"r", Status::Unknown};
  std::vector<std::tuple<int64_t, Status, Status>> events;

  // The listener stores the combined key with the old and new status, in the order of the calls.
  BitMaskRelationshipTest() {
    relationship.AddMaskStatusChangedListener(
        [this](Relationship::BitKey key, Status old, Status now) { events.emplace_back(key.Key, old, now); });
  }
};

// A pair is keyed by the bitwise OR of its masks, so (1, 2), (2, 1) and (3, 0) all address key 3.
TEST_F(BitMaskRelationshipTest, PairsShareTheStatusOfTheirUnion) {
  EXPECT_EQ(relationship.GetMaskStatus(4, 8), Status::Unknown);
  // The third argument is what an unset pair reports in place of the default.
  EXPECT_EQ(relationship.GetMaskStatus(4, 8, Status::Foe), Status::Foe);
  // The return value is the status before the call, here the default because nothing was set.
  EXPECT_EQ(relationship.SetMaskStatus(1, 2, Status::Friend), Status::Unknown);
  EXPECT_EQ(relationship.GetMaskStatus(2, 1), Status::Friend);
  EXPECT_EQ(relationship.GetMaskStatus(3, 0), Status::Friend);
  EXPECT_EQ(relationship.SetMaskStatus(3, 0, Status::Unknown), Status::Friend);
  // Setting the default status leaves the pair counting as unset, so the caller's fallback applies
  // again.
  EXPECT_EQ(relationship.GetMaskStatus(1, 2, Status::Foe), Status::Foe);
  const std::vector<std::tuple<int64_t, Status, Status>> want = {{3, Status::Unknown, Status::Friend},
                                                                 {3, Status::Friend, Status::Unknown}};
  EXPECT_EQ(events, want);
}

TEST_F(BitMaskRelationshipTest, UnchangedStatusRaisesOnlyWithBroadcast) {
  // Unknown is already what an unset pair reports, so this changes nothing and raises no event;
  // the one event counted below comes from the first Foe.
  relationship.SetMaskStatus(1, 4, Status::Unknown);
  relationship.SetMaskStatus(1, 4, Status::Foe);
  relationship.SetMaskStatus(1, 4, Status::Foe);
  EXPECT_EQ(events.size(), 1u);
  // With the last argument true, the event is raised even though old and new status are equal.
  EXPECT_EQ(relationship.SetMaskStatus(8, 8, Status::Unknown, true), Status::Unknown);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], std::make_tuple(int64_t{8}, Status::Unknown, Status::Unknown));
}

TEST_F(BitMaskRelationshipTest, CombinationsSetEveryPair) {
  relationship.SetEnumCombinations(Status::Foe, false, {});
  EXPECT_TRUE(events.empty());
  // The second argument asks for silence, yet both pairs change status and so both are announced.
  relationship.SetEnumCombinations(Status::Foe, true, {{1, 2}, {4, 8}});
  EXPECT_EQ(relationship.GetMaskStatus(8, 4), Status::Foe);
  EXPECT_EQ(events.size(), 2u);
  // Silent or not, a change is announced; silence only drops the events of calls that change nothing.
  relationship.SetEnumCombinations(Status::Foe, false, {{1, 2}});
  EXPECT_EQ(events.size(), 3u);
  relationship.SetEnumCombinations(Status::Foe, true, {{1, 2}});
  EXPECT_EQ(events.size(), 3u);
}

TEST(BitMaskKeyTest, KeyBelongsToMasksHoldingAllItsBits) {
  using R = DevCore::BitMaskRelationship<DevCore::EEE, int>;
  // Key 3 has two bits set, and a mask has to contain both for the key to belong to it.
  R::BitKey key{3};
  EXPECT_TRUE(key.Belong(DevCore::EEE::d));
  EXPECT_FALSE(key.Belong(DevCore::EEE::b));
  R::BitPair pair{DevCore::EEE::a, DevCore::EEE::c};
  EXPECT_TRUE(pair.Belong(DevCore::EEE::c));
  EXPECT_FALSE(pair.Belong(DevCore::EEE::d));
  R relationship("wide", 0);
  relationship.SetMaskStatus(DevCore::EEE::b, DevCore::EEE::c, 9);
  EXPECT_EQ(relationship.GetMaskStatus(DevCore::EEE::c, DevCore::EEE::b), 9);
  // A pair that was never set reports the 0 given to the constructor.
  EXPECT_EQ(relationship.GetMaskStatus(DevCore::EEE::c, DevCore::EEE::a), 0);
  // c's bit lies inside d, so (c, d) is keyed as d alone.
  relationship.SetMaskStatus(DevCore::EEE::c, DevCore::EEE::d, 4);
  EXPECT_EQ(relationship.GetMaskStatus(DevCore::EEE::d, DevCore::EEE::a), 4);
  DevCore::BitMaskRelationship<DevCore::EEE, DevCore::EEE>::Test();
}

TEST(CollectionExtensionTest, PopGetSafeAndAppends) {
  std::vector<std::string> list = {"a", "b", "c"};
  EXPECT_EQ(CollectionExtension::Pop(list), "c");
  EXPECT_EQ(list.size(), 2u);
  std::vector<engine::Vector2> empty;
  // Popping an empty list gives a default element instead of failing.
  EXPECT_EQ(CollectionExtension::Pop(empty), engine::Vector2{});
  EXPECT_TRUE(empty.empty());

  std::map<std::string, int> counts = {{"coin", 5}};
  EXPECT_EQ(CollectionExtension::GetSafe(counts, "coin"), 5);
  EXPECT_EQ(CollectionExtension::GetSafe(counts, "gem"), 0);
  // Looking up the missing "gem" must not insert it, as the map's own operator[] would.
  EXPECT_EQ(counts.size(), 1u);

  std::map<int, std::vector<int>> lists;
  // The first call creates the list for key 1. This variant keeps duplicates, while the unique one
  // drops a value already present.
  CollectionExtension::AddToValueSafe(lists, 1, 7);
  CollectionExtension::AddToValueSafe(lists, 1, 7);
  CollectionExtension::AddToValueUniqueSafe(lists, 2, 7);
  CollectionExtension::AddToValueUniqueSafe(lists, 2, 7);
  EXPECT_EQ(lists[1], (std::vector<int>{7, 7}));
  EXPECT_EQ(lists[2], std::vector<int>{7});
}

TEST(NullableIntTest, KnowsWhetherAValueWasSet) {
  NullableInt unset;
  EXPECT_FALSE(unset.HasValue());
  // An unset value converts to 0, just like one set to 0, so HasValue is the way to tell them
  // apart.
  EXPECT_EQ(static_cast<int32_t>(unset), 0);
  NullableInt five = 5;
  EXPECT_TRUE(five.HasValue());
  EXPECT_EQ(static_cast<int32_t>(five), 5);
  EXPECT_EQ(five.ToString(), "5");
  unset.SetValue(0);
  EXPECT_TRUE(unset.HasValue());
}

TEST(LookupDictTest, GroupsElementsByKey) {
  LookupDict<int32_t, std::string> lookup(&IntComparer::Instance);
  lookup.Dict[1].List = {"a", "b"};
  lookup.Dict[2].List = {"c"};
  EXPECT_EQ(lookup.Count(), 2u);
  EXPECT_TRUE(lookup.Contains(1));
  EXPECT_EQ(lookup[1][1], "b");
  // Indexing a missing key throws rather than creating an empty group.
  EXPECT_THROW(lookup[3], std::out_of_range);
  Group<int32_t, std::string>* group = nullptr;
  ASSERT_TRUE(lookup.TryGetValue(1, group));
  // group points at the stored group, so removing through it changes what lookup[1] shows.
  group->RemoveAt(0);
  // An index past the end is ignored; the count stays at 1.
  group->RemoveAt(5);
  EXPECT_EQ(lookup[1].Count(), 1u);
  lookup.Remove(1);
  EXPECT_FALSE(lookup.TryGetValue(1, group));
  // A failed lookup clears the pointer, which until now still referred to the removed group.
  EXPECT_EQ(group, nullptr);
}

}  // namespace
