// The version map's comparison of a local and a cloud save, the settling of a conflict, a file without
// "ver_map", and the account server's result codes by name.
#include <gtest/gtest.h>

#include "gamedata/record/account_network.h"
#include "gamedata/record/version_map.h"
#include "record_fixture.h"

namespace {

using KivSDK::AccountErrorCode;
using KivSDK::VersionMap;
using Merge = VersionMap::MergeResult;
using Counters = std::vector<std::pair<std::string, int32_t>>;

// Both sides of a comparison are built for device A unless told otherwise, since the result
// depends on which counter belongs to this device.
VersionMap Map(Counters counters, std::string device = "A") {
  VersionMap map;
  map.SetDeviceId(std::move(device));
  map.SetVersions(std::move(counters));
  return map;
}

// The local side is ahead when its own device counter is the larger; the cloud is ahead when one
// of its counters is larger than the local one, an absent one counting 0. With A 5 against 3 and B
// 1 against 2 both hold, so it is a conflict. The cloud ahead alone gives USE_SERVER, and
// otherwise the local save stays.
TEST(VersionMergeTest, LocalAgainstCloud) {
  struct Case {
    Counters local, cloud;
    Merge expected;
    const char* why;
  } cases[] = {
      {{{"A", 3}, {"B", 2}}, {{"A", 3}, {"B", 2}}, Merge::USE_LOCAL, "equal maps"},
      {{{"A", 3}}, {}, Merge::USE_LOCAL, "an empty cloud map"},
      {{}, {}, Merge::USE_LOCAL, "both empty (a new device, a new account)"},
      {{{"A", 5}, {"B", 1}}, {{"A", 3}, {"B", 2}}, Merge::CONFLICT, "both moved on"},
      {{{"A", 3}}, {{"A", 3}, {"B", 1}}, Merge::USE_SERVER, "another device ahead, this one equal"},
      {{{"A", 2}}, {{"A", 3}}, Merge::USE_SERVER, "this device behind its own cloud counter"},
      {{{"A", 4}, {"B", 2}}, {{"A", 3}, {"B", 2}}, Merge::USE_LOCAL, "this device ahead only"},
      {{{"A", 4}, {"C", 9}}, {{"A", 4}}, Merge::USE_LOCAL, "devices only in the local map are not looked at"},
      {{{"B", 1}}, {{"B", 1}, {"A", 1}}, Merge::USE_SERVER, "no local counter for this device counts 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Map(c.local).GetMergeResult(Map(c.cloud)), c.expected) << c.why;
}

TEST(VersionMergeTest, SettlingPutsEveryDeviceOneAboveTheLargest) {
  VersionMap local = Map({{"A", 5}});
  VersionMap cloud = Map({{"B", 7}});
  // The largest counter of both maps is 7, so A and B both become 8. That puts the local map ahead
  // of the cloud for each device, and the next comparison no longer conflicts.
  local.ResolveConflict(cloud);
  EXPECT_EQ(local.ToJSON().dump(), R"({"A":8,"B":8})");
  EXPECT_EQ(cloud.ToJSON().dump(), R"({"B":7})") << "only the map it is called on changes";
  EXPECT_EQ(local.GetMergeResult(cloud), Merge::USE_LOCAL);

  VersionMap empty = Map({});
  // With no counters there is nothing to raise, and this device gets no entry.
  empty.ResolveConflict(Map({}));
  EXPECT_EQ(empty.ToJSON().dump(), "{}");
  VersionMap top = Map({{"A", std::numeric_limits<int32_t>::max()}});
  top.ResolveConflict(Map({}));
  EXPECT_EQ(top.GetVersion(), std::numeric_limits<int32_t>::max()) << "never wraps to a negative counter";
}

class VersionFileTest : public record_test::RecordTest {};

TEST_F(VersionFileTest, AFileWithoutAVersionMapKeepsTheCountersHeld) {
  auto record = NewRecord();
  record->GetVersionMap().SetVersions({{"device-A", 2}});
  // If the load emptied the counters, this device would count as 0 and seem behind a cloud save
  // that holds a counter for it.
  engine::Json file = {{"user_id", "u1"}, {"data", {{"score", 4}}}};
  ASSERT_TRUE(record->FromJSON(&file));
  EXPECT_EQ(record->GetVersionMap().ToJSON().dump(), R"({"device-A":2})");
  EXPECT_EQ(record->UserId(), "u1");

  int dirty = 0;
  record->OnDataDirty.Subscribe([&] { ++dirty; }, this);
  record->SetUserId("u1");
  EXPECT_EQ(dirty, 1) << "setting the id it already has still marks the record";
  // The local dirty is destroyed before record, which was declared earlier, so the handler that
  // refers to it is removed first.
  record->OnDataDirty.Unsubscribe(this, 0);
}

TEST(AccountErrorCodeTest, NamesAndNumeralsBothWays) {
  struct Case {
    const char* text;
    std::optional<AccountErrorCode> code;
  } cases[] = {
      {"OK", AccountErrorCode::OK},
      {"SaveVerionConflict", AccountErrorCode::SaveVerionConflict},
      {"AppleSignInAlreadyBind", AccountErrorCode::AppleSignInAlreadyBind},
      {"RedeemSelfUsed", AccountErrorCode::RedeemSelfUsed},
      {"200", AccountErrorCode::OK},
      {"7", AccountErrorCode::SaveVerionConflict},
      {"ok", std::nullopt},
      {"SaveVersionConflict", std::nullopt},
      {"9", std::nullopt},
      {"", std::nullopt},
      {" 200", std::nullopt},
      {"200x", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  // The whole text must match: names by exact case and spelling, numerals only when an enumerator
  // has that value, so 7 works and 9 does not. A numeral too long for an integer gives no code and
  // does not wrap.
  for (const Case& c : cases) EXPECT_EQ(KivSDK::ParseAccountErrorCode(c.text), c.code) << '"' << c.text << '"';
  EXPECT_EQ(KivSDK::AccountErrorCodeName(AccountErrorCode::NetworkError), "NetworkError");
  EXPECT_EQ(KivSDK::AccountErrorCodeName(static_cast<AccountErrorCode>(9)), "Unknown");
}

}  // namespace
