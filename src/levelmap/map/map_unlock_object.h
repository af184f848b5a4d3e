// MapUnlockObject: one decoration on the chapter map, bound to its record. It shows the decoration
// locked or unlocked (by its clips, or by showing the object when the view names no lock clip), plays
// its unlock and tap clips and shows or hides its reward tag. A decoration without a clip player
// still calls back, so nothing waiting on it hangs.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/animation.h"
#include "engine/world/world_renderers.h"
#include "foundation/core/component_extensions.h"
#include "levelmap/journey_records.h"
#include "ui/stack/dialog_view_base.h"

class MapDecoRewardView : public ViewBase {
 public:
  engine::Ref<engine::SpriteRenderer> Icon;
  void VisitFields(engine::Fields& fields) override;
};

class MapUnlockObjectView : public ViewBase {
 public:
  std::string UnlockAnimationName, IdleAnimationName, LockAnimationName, ClickAnimationName;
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

  DecorationInfo* Info = nullptr;
  bool IsUnlocked() const { return unlock; }
  bool IsTakingReward = false;
  engine::Transform* TalkAnchor() const { return view.Get() ? view.Get()->talkAnchor.Get() : nullptr; }
  engine::Vector3 rewardPos;
  float TempOffset = 0;

 private:
  void PlayThenIdle(const std::string& clip, std::function<void()> then);

  engine::Ref<MapUnlockObjectView> view;
  engine::Ref<engine::Animation> anim;
  bool unlock = false;
};
