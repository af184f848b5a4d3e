// VABTestHelper: this device's A/B group (0..3), drawn once from a hash of the device id and kept in
// "abtest_group_id". The group picks the folder of the content tables. A group outside 0..3, stored or
// handed in, is logged and ignored.
#pragma once

#include <functional>
#include <span>
#include <string_view>

class VABTestHelper {
 public:
  static constexpr std::string_view kGroupKey = "abtest_group_id";
  static constexpr int kSeed = 5381;
  // What a group change reloads; the default reads the group's tables into VTableManager and then
  // runs VTableUtil::OnTableLoaded.
  using ReloadHook = std::function<void(int group)>;

  static void Init();
  static int GetGroupId();
  static void SetGroupId(int group);
  static int CalcGroupId(int seed, std::span<const int> division);
  static bool IsValidGroup(int group);
  // Null restores the default.
  static void SetReloadHook(ReloadHook hook);
};
