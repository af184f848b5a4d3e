/*
 * Assigns the device to a table group and keeps the choice across runs. Init must run before
 * GetGroupId gives a real group, as the state starts at -1. It reuses the stored group or draws
 * one through CalcGroupId, while SetGroupId replaces the group and reloads what depends on it.
 */
#include "gamedata/remote/ab_test_helper.h"

#include <numeric>
#include <vector>

#include "device/platform_utils.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/tables/ota_config.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"

namespace {

struct GroupState final : engine::EngineService {
  explicit GroupState(engine::Engine&) {}
  int groupId = -1;
  VABTestHelper::ReloadHook reload;
};

GroupState& State() { return engine::Engine::Current().GetService<GroupState>(); }

void ReloadTables(int group) {
  // The follow-up runs only when the load succeeds.
  if (VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(group))) VTableUtil::OnTableLoaded();
}

}  // namespace

bool VABTestHelper::IsValidGroup(int group) { return group >= 0 && group < OTAConfig::GROUP_COUNT; }

void VABTestHelper::Init() {
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  int group = prefs.GetInt(kGroupKey, -1);
  // -1 is the default for a missing key, so a first run draws a group without logging an error.
  if (group != -1 && !IsValidGroup(group)) {
    engine::Log::Error("[VABTestHelper] stored group " + std::to_string(group) +
                       " is out of range; a new one is drawn");
    group = -1;
  }
  if (group == -1) {
    group = CalcGroupId(kSeed, OTAConfig::GROUP_DIV);
    prefs.SetInt(kGroupKey, group);
  }
  State().groupId = group;
}

int VABTestHelper::GetGroupId() { return State().groupId; }

void VABTestHelper::SetGroupId(int group) {
  if (!IsValidGroup(group)) {
    engine::Log::Error("[VABTestHelper] group " + std::to_string(group) + " is out of range; ignored");
    return;
  }
  GroupState& s = State();
  // Choosing the current group again writes and reloads nothing.
  if (group == s.groupId) return;
  // State and preferences change before the reload, so a hook that calls GetGroupId sees the new
  // group.
  s.groupId = group;
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  prefs.SetInt(kGroupKey, group);
  prefs.Save();
  if (s.reload)
    s.reload(group);
  else
    ReloadTables(group);
}

void VABTestHelper::SetReloadHook(ReloadHook hook) { State().reload = std::move(hook); }

int VABTestHelper::CalcGroupId(int seed, std::span<const int> division) {
  const uint32_t h = GameUtils::HashString(VPlatformUtils::Instance().GetUUID(), seed);
  std::vector<int64_t> prefix;
  int64_t sum = 0;
  // Running totals turn shares into ranges. Shares 10, 20, 30, 40 give 10, 30, 60, 100; a
  // remainder of 35 first falls below 60, so the group is 2. A share of 0 repeats the previous
  // total and cannot be picked.
  for (int d : division) prefix.push_back(sum += d);
  // An empty division or one of zeros has no range to draw from; this test also prevents a modulo
  // by zero, and group 0 is returned after the log.
  if (sum > 0) {
    const uint64_t r = static_cast<uint64_t>(h) % static_cast<uint64_t>(sum);
    for (size_t i = 0; i < prefix.size(); ++i)
      if (prefix[i] > static_cast<int64_t>(r)) return static_cast<int>(i);
  }
  std::string table;
  for (int d : division) table += (table.empty() ? "" : ",") + std::to_string(d);
  engine::Log::Error("CalcGroupId with " + std::to_string(seed) + ", " + table + " failed to get a valid group id");
  return 0;
}
