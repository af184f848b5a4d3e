// The device's A/B group: drawn once from the device id, stable across starts, always 0..3.
#include "gamedata/remote/ab_test_helper.h"

#include "device/platform_utils.h"
#include "engine/io/prefs.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/tables/ota_config.h"
#include "gamedata/tables/table_manager.h"
#include "support/engine_fixture.h"

namespace {

// Checks how the device gets its A/B group and keeps it in preferences. Init takes a stored group
// when it lies in 0..3 and otherwise draws one from a hash of the device id, and SetGroupId then
// replaces it and triggers a reload. The tests seed or read the stored value through Prefs, so the
// order matters: a seeded group has to be in place before Init runs.
class ABTestHelperTest : public testing_support::EngineTest {
 protected:
  engine::Prefs& Prefs() { return Eng().GetPrefs(); }
};

TEST_F(ABTestHelperTest, AFirstStartDrawsFromTheDeviceIdAndLaterStartsReadTheStoredGroup) {
  VABTestHelper::Init();
  const int group = VABTestHelper::GetGroupId();
  const uint32_t h = GameUtils::HashString(VPlatformUtils::Instance().GetUUID(), 5381);
  // The hash is cut to 0..39 and divided by ten, giving four equal groups: 57 leaves 17, which is
  // group 1.
  EXPECT_EQ(group, static_cast<int>(h % 40 / 10));
  EXPECT_EQ(Prefs().GetInt(VABTestHelper::kGroupKey, -1), group);
  Eng().GetPrefs().Save();

  Restart();
  EXPECT_EQ(Prefs().GetInt(VABTestHelper::kGroupKey, -1), group);
  Prefs().SetInt(VABTestHelper::kGroupKey, (group + 1) % 4);  // as if another device had stored it
  VABTestHelper::Init();
  EXPECT_EQ(VABTestHelper::GetGroupId(), (group + 1) % 4) << "read, not hashed again";
}

TEST_F(ABTestHelperTest, AStoredGroupOutsideTheRangeIsLoggedAndDrawnAnew) {
  for (int stored : {4, 7, -2, 1000}) {
    Prefs().SetInt(VABTestHelper::kGroupKey, stored);
    VABTestHelper::Init();
    EXPECT_TRUE(VABTestHelper::IsValidGroup(VABTestHelper::GetGroupId())) << stored;
    EXPECT_TRUE(log_.Contains("stored group " + std::to_string(stored) + " is out of range"));
  }
}

TEST_F(ABTestHelperTest, CalcGroupIdSplitsByTheDivisionTable) {
  const uint32_t h = GameUtils::HashString(VPlatformUtils::Instance().GetUUID(), 7);
  const int uneven[] = {1, 0, 2};
  // The weights add up to 3, so remainder 0 falls to group 0 and remainders 1 and 2 to group 2;
  // group 1 has weight 0 and gets nobody.
  const int expected = h % 3 == 0 ? 0 : 2;
  EXPECT_EQ(VABTestHelper::CalcGroupId(7, uneven), expected);
  // Weights that sum to zero leave nothing to divide by, so the answer is group 0 with a log line.
  const int empty[] = {0, 0};
  EXPECT_EQ(VABTestHelper::CalcGroupId(7, empty), 0);
  EXPECT_TRUE(log_.Contains("CalcGroupId with 7, 0,0 failed to get a valid group id"));
}

TEST_F(ABTestHelperTest, SetGroupIdReloadsOnlyForAnotherValidGroup) {
  VABTestHelper::Init();
  const int group = VABTestHelper::GetGroupId();
  std::vector<int> reloads;
  VABTestHelper::SetReloadHook([&](int g) { reloads.push_back(g); });
  VABTestHelper::SetGroupId(group);
  for (int bad : {-1, 4, 99}) VABTestHelper::SetGroupId(bad);
  EXPECT_TRUE(reloads.empty());
  EXPECT_TRUE(log_.Contains("group 99 is out of range; ignored"));
  // Wraps round so the new group is valid and different: 3 becomes 0.
  const int other = (group + 1) % 4;
  VABTestHelper::SetGroupId(other);
  EXPECT_EQ(reloads, std::vector<int>{other});
  EXPECT_EQ(Prefs().GetInt(VABTestHelper::kGroupKey, -1), other);
  EXPECT_FALSE(Prefs().IsDirty()) << "saved";

  // Without a hook the default reload runs, seen as one more table load.
  VABTestHelper::SetReloadHook(nullptr);
  const int loads = VTableManager::Instance().LoadCount();
  VABTestHelper::SetGroupId(group);
  EXPECT_EQ(VTableManager::Instance().LoadCount(), loads + 1) << "the default reads the group's tables";
}

}  // namespace
