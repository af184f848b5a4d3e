// The named tasks of one return to the map, in queue order, worked out from the request's from-place,
// the queued actions, the map's synced last level and the located level. Names are exact: a number is
// appended in decimal without a space ("finish level9", "increase reward path100009").
#pragma once

#include <string>
#include <vector>

class LevelInfo;
class LevelMapLogic;
class UserData;

struct MapReturnStep {
  enum class Kind {
    HideMapDialog, ShowLoading, LoadingChapter, PendingAction, ShowMapDialog,
    FinishLevel, IncreaseRewardPath, RefreshRewardBoxState, MapUnlockAnimation, OpenRewardBox, IncreasePath,
  };
  Kind kind = Kind::LoadingChapter;
  // The number of the name: actions left, the group's last level, the chest id or the next level.
  int number = 0;
  int groupId = 0;                  // group steps: the passed group
  const LevelInfo* chest = nullptr;  // the chest steps

  std::string Name() const;
};

struct MapReturnPlanInput {
  std::string fromPlace;
  int actionCount = 0;
  int lastLevel = 0;     // the map's synced last level
  int currentLevel = 0;  // the level located
};

std::vector<MapReturnStep> PlanMapReturn(const MapReturnPlanInput& input, LevelMapLogic& journey, const UserData& record);
