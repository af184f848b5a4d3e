// Counters that reward flights land on. A counter shows the player's count of its item; while a
// flight of its item is on the way it holds the old value (paused), and on resume counts up to the
// new one over the sync time. VUserResLabel shows the number in its text, VUserStarLabel shows the
// weekend activity's score with hit animations, VUserResTarget only plays the hit animations.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/object.h"
#include "foundation/core/component_base.h"
#include "gamedata/tables/item_type.h"

namespace engine {
class Animation;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

class VResFlyTarget : public VComponentBase {
 public:
  virtual ItemType GetItemType() const { return type; }
  virtual int64_t GetItemCount(ItemType itemType) const;
  virtual void Sync(int64_t count, float duration);
  // Where the icons fly to: flyTarget, or this object when none is set.
  engine::Transform* FlyTargetTransform() const;

  void VisitFields(engine::Fields& fields) override;
  void OnCreated() override;

  ItemType type = ItemType::COIN;
  engine::Ref<engine::Transform> flyTarget;
  bool refreshOnStart = true;
  engine::Ref<engine::GameObject> SyncEffect;
  bool syncPause = false;
  int64_t currentDisplayCount = std::numeric_limits<int32_t>::min();

 protected:
  virtual void OnInit() {}
  // Plays `animation`'s clip `name` (stopping the others) min(rise, 10) times spread over `duration`.
  void PlayHits(engine::Ref<engine::Animation> animation, const std::string& name, int64_t rise, float duration);
};

class VUserResLabel : public VResFlyTarget {
 public:
  void Sync(int64_t count, float duration) override;
  void VisitFields(engine::Fields& fields) override;
  // The text the count is written to: the scene's "label", else the object's own text.
  engine::Ref<engine::Text> label;

 protected:
  void OnInit() override;
  void Show(double value);
  // The value on screen now, counting or not.
  double shownValue = 0;
};

class VUserStarLabel : public VUserResLabel {
 public:
  int64_t GetItemCount(ItemType itemType) const override;
  void Sync(int64_t count, float duration) override;
  void VisitFields(engine::Fields& fields) override;

  engine::Ref<engine::Animation> SyncAnimation;
  std::string AnimationName = "weekend_activity_button_hit";
};

class VUserResTarget : public VResFlyTarget {
 public:
  void Sync(int64_t count, float duration) override;
  void VisitFields(engine::Fields& fields) override;

  engine::Ref<engine::Animation> SyncAnimation;
  std::string AnimationName = "weekend_activity_button_hit";
};

// The scene-file names of the counters ("VResFlyTarget", "VUserResLabel", "VUserStarLabel", "VUserResTarget").
void RegisterFlyComponents();
