// FishTankGame: the level tank. It swims behind the level screens: fish are preloaded into pools per
// fish id (as many as the most any section shows), a level screen takes the fish its section lists,
// they swim in from the sides, flee from touches and swim out when the level is left.
#pragma once

#include <utility>
#include <vector>

#include "aquarium/fish_tank.h"
#include "engine/routine/routine.h"
#include "gamedata/tables/table_section.h"

class FishTankGame final : public FishTank {
 public:
  using FishInitArgs = ::FishInitArgs;
  static constexpr char _splitSymbol = ',';

  // Lifecycle
  void Init();
  // The preload of the pools, one fish id after another; hosted by the caller (the tank itself is
  // inactive until a level shows its fish).
  engine::Routine InitFish(std::function<void(float)> setProgress);
  engine::Routine GetFishByID(int id, int count, std::vector<engine::Ref<Fish>>* container);
  // The section's fish groups: (fish id, times listed) in order of first appearance.
  static std::vector<std::pair<int, int>> GetGroupInfo(const VTableSectionEntry& row);

  // Level screens
  void DisplayGameFish(const FishInitArgs& args);
  std::vector<Fish*> GetAllFish() const;
  bool GetRandomFish(int count, std::vector<Fish*>& fish) override;
  void SetFishDeactive() override;
  void AroundClick(engine::Vector3 point, float radius);
  void MultiAroundClick(const std::vector<engine::Vector3>& points, float radius);
  void Quit() { OnQuit(); }
  void OnQuit() override;

  float FishDepth() const override { return 0; }
  float FishDepthMax() const override { return 30; }
  const std::vector<std::pair<int, int>>& Statistics() const { return _statistics; }
  const std::vector<engine::Ref<Fish>>& UsedFish() const { return _usedFish; }
  // Pools that could not be filled (an asset that does not load): no more tries for them.
  bool IsPoolBroken(int id) const;

 private:
  engine::Routine _DisplayGameFish(FishInitArgs args);
  VTableSection::EntryPtr SectionFor(const FishInitArgs& args);
  void PutFishOnStage(const FishInitArgs& args);

  std::vector<engine::Ref<Fish>> _usedFish;
  std::vector<std::pair<int, int>> _statistics;  // fish id -> the most of it any section shows, in first order
  std::vector<int> brokenPools_;
};
