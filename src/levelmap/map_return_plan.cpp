/*
 * Works out the whole queue of a return to the map as plain data; no step is run here. The head
 * comes first: optional dialog and loading steps, the chapter, the caller's pending actions and
 * the map dialog. After it, the walk from the last level to the current one adds one block of
 * steps per level group it passes.
 */
#include "levelmap/map_return_plan.h"

#include <memory>

#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/from_place_define.h"
#include "levelmap/level_map_logic.h"

std::string MapReturnStep::Name() const {
  const std::string n = std::to_string(number);
  switch (kind) {
    case Kind::HideMapDialog: return "hide map dialog";
    case Kind::ShowLoading: return "show loading";
    case Kind::LoadingChapter: return "loading chapter";
    case Kind::PendingAction: return "pending action" + n;
    case Kind::ShowMapDialog: return "show map dialog";
    case Kind::FinishLevel: return "finish level" + n;
    case Kind::IncreaseRewardPath: return "increase reward path" + n;
    case Kind::RefreshRewardBoxState: return "refresh reward box state";
    case Kind::MapUnlockAnimation: return "map unlock animation" + n;
    case Kind::OpenRewardBox: return "open reward box";
    case Kind::IncreasePath: return "increase path" + n;
  }
  return {};
}

namespace {

void AddGroupSteps(std::vector<MapReturnStep>& steps, const GroupInfo& group, const LevelMapLogic& journey,
                   const UserData& record) {
  using K = MapReturnStep::Kind;
  const int cur = group.EndLevel();
  const int next = cur + 1;
  // No chest, or one whose reward is already taken, drops all three chest steps together. The
  // steps keep this raw pointer, so the level info must live as long as the plan is used.
  const LevelInfo* chest = journey.GetRewardLevelInfo(cur);
  const bool chestSteps = chest && !record.IsSectionRewardTaken(chest->LevelId);
  steps.push_back({K::FinishLevel, cur, group.Id});
  if (chestSteps) {
    steps.push_back({K::IncreaseRewardPath, chest->LevelId, group.Id, chest});
    steps.push_back({K::RefreshRewardBoxState, 0, group.Id, chest});
  }
  steps.push_back({K::MapUnlockAnimation, next, group.Id});
  if (chestSteps) steps.push_back({K::OpenRewardBox, 0, group.Id, chest});
  // Past the last level in the tables there is no path left to extend, though the unlock step
  // above is still queued.
  if (next <= VTableUtil::MaxLevelID()) steps.push_back({K::IncreasePath, next, group.Id});
}

}  // namespace

std::vector<MapReturnStep> PlanMapReturn(const MapReturnPlanInput& input, LevelMapLogic& journey, const UserData& record) {
  using K = MapReturnStep::Kind;
  std::vector<MapReturnStep> steps;
  const std::string& from = input.fromPlace;
  if (from == FromPlaceDefine::MainMap || from == FromPlaceDefine::MainComebackReward) steps.push_back({K::HideMapDialog});
  if (!FromPlaceDefine::SwitchToLevelMapExceptList().contains(from)) steps.push_back({K::ShowLoading});
  steps.push_back({K::LoadingChapter});
  // Numbers count what is left after each action: an actionCount of 3 gives "pending action2",
  // "pending action1", "pending action0".
  for (int left = input.actionCount; left-- > 0;) steps.push_back({K::PendingAction, left});
  steps.push_back({K::ShowMapDialog});
  std::unique_ptr<GroupInfo> current = journey.GetGroupInfoByLevel(input.currentLevel);
  // Without a group for the current level the walk below has no end point, so the plan stops at
  // the map dialog.
  if (!current) return steps;
  std::unique_ptr<GroupInfo> group = journey.GetGroupInfoByLevel(input.lastLevel);
  // The first lookup used lastLevel itself, so the next ones try lastLevel + 3, + 6 and so on; the
  // stride must match the size of a group, or groups would repeat or be skipped. The current group
  // gets no steps.
  for (int k = 3; group && group->Id < current->Id; k += 3) {
    AddGroupSteps(steps, *group, journey, record);
    group = journey.GetGroupInfoByLevel(input.lastLevel + k);
  }
  return steps;
}
