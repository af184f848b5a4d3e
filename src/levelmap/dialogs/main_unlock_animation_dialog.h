// MainUnlockAnimationDialog ("Main_Unlock_Animation"): the map-change flourish over the map when a
// section chest opens the next part of the journey. No dimming behind it; it plays "Main_Change_map"
// once and its opener closes it when that ends.
#pragma once

#include <functional>

#include "ui/stack/dialog_view_base.h"
#include "ui/stack/game_view_dialog_base.h"

class MainUnlockAnimationView : public DialogViewBase {};

class MainUnlockAnimationDialog : public GameViewDialogBase<MainUnlockAnimationView> {
 public:
  static constexpr const char* kAssetName = "Main_Unlock_Animation";
  static constexpr const char* kClip = "Main_Change_map";

  // Plays the clip from its start; `onFinish` when its length has passed (at once without the clip).
  void Play(std::function<void()> onFinish);

  float BlackMaskOpacity() const override { return 0; }
  void SetView(MainUnlockAnimationView* view) override;
};

// The map-change dialog and its view, registered by type name.
void RegisterUnlockAnimationComponents();
