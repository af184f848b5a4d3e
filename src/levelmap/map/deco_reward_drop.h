// DecoRewardDrop: the booster drop of a decoration reward on the map (the map's reward template): the
// booster's icon, its count drawn as "×N" beside it, and a burst clip that ends the drop where it stands.
// A drop made from the template either flies to a group point or bursts in place.
#pragma once

#include <functional>
#include <string>

#include "engine/world/world_renderers.h"
#include "ui/stack/dialog_view_base.h"

class DecoRewardDrop : public ViewBase {
 public:
  // An active copy of `prefab` under `parent` at the world `position`, set up with Init; none without a prefab.
  static DecoRewardDrop* Spawn(const engine::GameObject* prefab, engine::GameObject* parent,
                               engine::Vector3 position, const std::string& res, int count);

  engine::Ref<engine::SpriteRenderer> icon;
  engine::Ref<engine::SpriteRenderer> countLabel;
  std::string burstClip = "deco_reward_burst";

  // The icon from the sprite resource `res` (kept when empty) and the label "×" + count.
  void Init(const std::string& res, int count);
  const std::string& CountText() const { return countText_; }
  // Plays the burst clip on the drop's object, then calls back (at once when the clip is missing).
  void Burst(std::function<void()> then);

  void VisitFields(engine::Fields& fields) override;

 private:
  std::string countText_;
};
