// FishTank: the map tank. It lies over the chapter map and follows its scrolling, places the chapter's
// fish evenly across the map, hides those beyond the unlocked share or not yet unlocked, passes taps
// near fish on to them and plays the unlock show after a clear. FishTankGame (the level tank) derives
// from it. Both are scene objects held by the runtime root.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "aquarium/fish.h"
#include "engine/bt/task_registry.h"
#include "engine/bt/tree_definition.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/component_base.h"
#include "foundation/toolbox/random_generator.h"
#include "foundation/toolbox/range.h"

class LevelMapManager;

// What the map tank reads of the map scene and the journey (the map scene manager by default; tests
// give their own).
struct FishMapSide {
  std::function<std::vector<int>()> chapterFish;
  std::function<float()> halfScreenLength;
  std::function<int()> lastLevel;
};

class FishTank : public VComponentBase {
 public:
  static constexpr float kClickRadius = 2.5f;
  static constexpr float kUnlockShowSeconds = 2.5f;
  static constexpr const char* kTreeResource = "Aquarium/fish_tree";
  static constexpr const char* kTreeVariableFish = "Fish";

  FishTank();
  ~FishTank() override;

  // Lifecycle
  virtual void Init(std::function<void(float)> setProgress);
  void InitSpace();
  // Follows the map scene manager's four notices (none: the tank stays where it is).
  void Listen(LevelMapManager* manager);
  void SetMapSide(FishMapSide side) { mapSide_ = std::move(side); }
  // The behaviour tree each new fish copies; none: fish hold still.
  void SetTree(std::shared_ptr<const engine::bt::TreeDefinition> tree) { btSwim = std::move(tree); }
  static const engine::bt::TaskRegistry& TreeTasks();
  // Reads the tree resource; none (logged) when it is missing or refused.
  static std::shared_ptr<const engine::bt::TreeDefinition> LoadTree(std::string_view resource);
  void SetSeedCounter(std::shared_ptr<int> counter) { seed_ = std::move(counter); }
  int NextFishSerial() { return ++*seed_; }
  const std::shared_ptr<int>& SeedCounter() const { return seed_; }
  RandomSlot& Random() { return random_; }

  // Map notices
  void OnMove(engine::Vector3 offset);
  void OnUpdateRangeX(KivSDK::Range<float> range);
  void OnVisibleChanged(bool visible);
  void OnProportionChange(float p);

  // Fish
  void SetFishActive(bool status);
  virtual void SetFishDeactive();
  void ClearFish();
  void CreateFish();
  Fish* LoadFish(int id);
  Fish* LoadFish(std::string_view path);
  const std::vector<engine::Ref<Fish>>& Fishes() const { return fishes; }
  const std::map<int, std::vector<engine::Ref<Fish>>>& FishGroup() const { return fishGroup; }

  // Taps, unlocks and orders
  // A tap at a screen point that hit nothing of the map: fish whose collider lies within the tap
  // radius in x and y flee from it.
  void OnClick(engine::Vector2 screen);
  void UnlockFishByLevel(int level, std::function<void()> callback);
  virtual void SetCanClick(bool status);
  bool CanClick() const { return canClick_; }
  virtual bool GetRandomFish(int count, std::vector<Fish*>& fish) { return false; }
  virtual void OnQuit() {}
  // Every fish shown does a backflip.
  void ForceBackflipAll();
  // Unlock rewards thrown from a fish (until the feeding's drops exist, they fly to the counters).
  virtual void ThrowReward(const std::string& itemId, int count, engine::Vector3 localPos, const std::string& reason);
  // The group's rewards of a newly shown first fish, thrown from `localPos` 0.6 s later.
  void QueueUnlockRewards(VTableFish::EntryPtr row, engine::Vector3 localPos);
  // Where delayed steps that must outlive a hidden tank run (the runtime root); none: the tank itself.
  void SetRoutineHost(engine::Component* host) { routineHost_ = host; }
  engine::Component* RoutineHost();

  // Space
  virtual float FishDepth() const { return 60; }
  virtual float FishDepthMax() const { return 80; }
  float zMin() const { return FishDepth() + 3; }
  float zMax() const { return FishDepth() + 7; }
  virtual engine::Vector3 RandomPosition(engine::Vector3 origin) { return CalcRandomPosition(origin); }
  engine::Vector3 CalcRandomPosition(engine::Vector3 origin);
  engine::Vector3 RandomScreenMidPos(engine::Vector3 bornPos);
  float YOfZGround(float z) const { return groundK * (z - (FishDepth() + 5)); }
  float GetSpaceHalfWidth() const { return spaceHalfWidth; }
  float GetSpaceHalfHeight() const { return spaceHalfHeight; }
  KivSDK::Range<float> RangeXOfZ0() const { return rangeXOfZ0; }
  float ClickRadius() const { return _clickRadius; }

  // Scene data
  bool InGame = false;
  engine::Ref<engine::RectTransform> fishUI;
  engine::Ref<engine::Camera> pCamera;
  std::shared_ptr<const engine::bt::TreeDefinition> btSwim;

  void VisitFields(engine::Fields& fields) override;
  void OnDestroyed() override;

 protected:
  engine::Vector2 ScreenSize() const;

  std::vector<engine::Ref<Fish>> fishes;
  std::map<int, std::vector<engine::Ref<Fish>>> fishGroup;
  float groundK = 0;
  float _clickRadius = kClickRadius;
  KivSDK::Range<float> rangeXOfZ0{0, 0};
  float spaceHalfHeight = 0, spaceHalfWidth = 0;
  bool canClick_ = false;
  FishMapSide mapSide_;
  RandomSlot random_;
  std::shared_ptr<int> seed_ = std::make_shared<int>(0);
  engine::Ref<engine::Component> routineHost_;

 private:
  void Unlisten();
  engine::Ref<LevelMapManager> listened_;
  int tokens_[4] = {0, 0, 0, 0};
};
