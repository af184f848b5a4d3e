// MapUnlockObject: one decoration on the chapter map, bound to its record. It shows the decoration
// locked or unlocked (by its clips, or by showing the object when the view names no lock clip), plays
// its unlock and tap clips (and its skeleton's, when it has one), shows or hides its reward tag and pays
// its reward on a tap: the first one flies to the next group point, later ones burst in place and talk.
// A decoration without a clip player still calls back, so nothing waiting on it hangs.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/animation.h"
#include "engine/world/world_renderers.h"
#include "foundation/core/component_extensions.h"
#include "levelmap/journey_records.h"
#include "ui/stack/dialog_view_base.h"
#include "ui/widgets/skeleton_play.h"

class DecoRewardDrop;
class LevelMapManager;

class MapDecoRewardView : public ViewBase {
 public:
  engine::Ref<engine::SpriteRenderer> Icon;
  void VisitFields(engine::Fields& fields) override;
};

class MapUnlockObjectView : public ViewBase {
 public:
  std::string UnlockAnimationName, IdleAnimationName, LockAnimationName, ClickAnimationName;
  engine::Ref<SkeletonPlay> skeletonPlayer;
  std::string unlockSoundName;
  engine::Ref<MapDecoRewardView> rewardObject;
  engine::Ref<engine::Transform> talkAnchor;

  void VisitFields(engine::Fields& fields) override;
};

class MapUnlockObject : public VComponentBase, public IViewController {
 public:
  void SetView(ViewBase* view) override;
  MapUnlockObjectView* View() const { return view.Get(); }

  // Binding and looks
  void Refresh(DecorationInfo* info);
  void SetUnlock(bool unlocked);
  void RefreshReward(bool haveReward, std::function<void()> callback);

  // Play
  engine::Routine Unlock(std::function<void()> callback);
  void Click(std::function<void()> callback, std::string reason);
  // The tap's effect: pays a waiting reward or talks; nothing while a reward is being paid.
  void ClickAction(std::function<void()> callback, std::string reason);

  static constexpr const char* clickSoundName = "decor_click";
  static constexpr const char* skeleton_unlock = "appear";
  static constexpr const char* skeleton_idle = "idle";
  static constexpr const char* skeleton_lock = "lock";
  static constexpr const char* skeleton_click = "click";

  DecorationInfo* Info = nullptr;
  bool IsUnlocked() const { return unlock; }
  bool IsTakingReward = false;
  engine::Transform* TalkAnchor() const { return view.Get() ? view.Get()->talkAnchor.Get() : nullptr; }
  engine::Vector3 rewardPos;
  float TempOffset = 0;

 private:
  void PlayThenIdle(const std::string& clip, std::function<void()> then);
  static void ShowClipEnd(engine::Animation& a, const std::string& clip);
  void PlaySkeleton(const char* clip, bool loop);
  void PlayClickSkeleton();
  LevelMapManager* Manager() const;
  // A copy of the map's reward template under this object at the tag's position; none without one.
  DecoRewardDrop* MakeDrop(int count);
  void FlyDrop(DecoRewardDrop* drop, engine::Vector3 target, std::function<void()> callback);
  void BurstDrop(DecoRewardDrop* drop, std::function<void()> callback);
  void TalkAfterTap(TalkState state);

  engine::Ref<MapUnlockObjectView> view;
  engine::Ref<engine::Animation> anim;
  bool unlock = false;
};
