// Fish: one swimming fish of either tank. It owns its copy of the tank's behaviour tree and offers that
// tree, and the tasks in it, its position, velocity, motion status, food counters, feed bar and hide
// reasons. Each frame it scales itself by depth and, over the map, pauses its tree while far off-screen.
// Everything positional is in its tank's local space.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/bt/tree_runner.h"
#include "engine/core/math.h"
#include "engine/ui/slider.h"
#include "foundation/core/component_base.h"
#include "aquarium/fish_init_args.h"
#include "gamedata/tables/table_fish.h"

class FishTank;

class Fish : public VComponentBase {
 public:
  enum class FishType : int32_t { None = 0, One = 1, Two = 2, Three = 4, Four = 8, Five = 16, Six = 32, Seven = 64, Eight = 128 };
  enum class EEnv : int32_t { map = 0, game = 1 };
  enum class EMotionStatus : int32_t { None = 0, StayInPlace = 1, Backflip = 2, BezierSeek = 3, Flee = 4 };
  enum EHideReason : int32_t { None = 0, Force = 1, Pos = 2, Level = 4 };

  static constexpr float VelocityCoff = 0.64f;
  static constexpr int kOffScreenFrames = 60;
  static constexpr float kHideBarDelay = 0.8f;

  // Set on the asset
  FishType type = FishType::None;
  engine::Ref<engine::GameObject> modelTransform;
  engine::Ref<engine::Animation> bornAnimation;

  // Lifecycle
  void SetEntry(VTableFish::EntryPtr row) { entry = std::move(row); }
  void Init(FishTank* tank, engine::Vector3 bornPos);

  // Placement, in the tank's space
  engine::Vector3 Position() const;
  void SetPosition(engine::Vector3 local);
  // The side view's heading: x-y direction of the head; a negative x shows the fish mirrored.
  engine::Vector3 Forward() const { return forward_; }
  void SetForward(engine::Vector3 forward);
  int FishID() const { return id; }

  // Tree
  engine::bt::BehaviorTree* Tree() const;
  bool IsLock() const;
  void SetIsLock(bool locked);
  // True: the tree is paused where it is.
  bool BehaviorEnabled() const { return _behaviorEnabled; }
  void SetBehaviorEnabled(bool paused);

  // Taps and orders
  void OnClick();
  void OnAroundClicked(engine::Vector3 pos);
  void OnTryFeed(engine::Vector3 pos);
  void MoveTarget(engine::Vector3 target, float safeDistance, EMotionStatus status, bool highSpeed);
  void ForceBackflip();

  // Food
  bool IsFull() const { return FoodFull == FoodNow; }
  int FoodNeedToFull() const { return FoodFull - FoodNow; }
  engine::Vector2 PositionInFishUI() const;
  void ShowProgressBar();
  void HideProgressBar();

  // Hiding
  void AddHideReason(int32_t reasons);
  void RemoveHideReason(int32_t reasons);
  bool HasHideReason(int32_t reasons) const { return (hideReason & reasons) == reasons; }
  int32_t HideReasons() const { return hideReason; }
  void SetFishActive();

  // Shows
  // The unlock show of a fish of a newly reached level; index 0 is the group's first fish, which also
  // throws the group's rewards.
  void PlayUnlockByLevelAnim(int index);
  // Level tank: enter from side x and pick a resting point in the level's small area.
  void WakeUpInGame(const FishInitArgs& args, float x);

  // Per frame (public for the tanks' tests)
  void ApplyDepthScale();
  void CheckOffScreen();

  // State the tasks read and write
  EEnv Env = EEnv::map;
  engine::Ref<engine::GameObject> Shadow;
  engine::Vector3 Velocity;
  float MoveSpeed = 1;
  int FoodFull = 0;
  int FoodNow = 0;
  engine::Ref<FishTank> Tank;
  engine::Ref<engine::Animator> Animator;
  float Scale = 1;
  bool IsLastFull = false;
  float InvScale = 1;
  VTableFish::EntryPtr entry;
  bool HighSpeedMove = false;
  EMotionStatus MotionStatus = EMotionStatus::None;
  bool CanClick = false;
  int behaviorEnabledCount = 0;
  bool SeekingFood = false;
  engine::Vector3 BornPosition;
  engine::Ref<engine::Slider> slider;
  int sliderCount = 0;
  bool Eated = false;

  void VisitFields(engine::Fields& fields) override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void EnableTree(bool on, bool restart = false);

  int id = 0;
  int32_t hideReason = EHideReason::None;
  bool _behaviorEnabled = false;
  engine::Ref<engine::bt::TreeRunner> bt;
  engine::Ref<engine::GameObject> feedBar_;
  engine::Vector3 forward_{1, 0, 0};
};

// The companion of a fish icon: the animator the map book switches on to animate an icon.
class FishIconRes : public engine::Component {
 public:
  engine::Ref<engine::Animator> fishAnimator;
  void VisitFields(engine::Fields& fields) override;
};
