// The title screen a returning player sees after loading: Play takes the player to the level map, and a
// sign-in with a social account does so by itself. Closing opens a hole from the Play button across the
// screen. The back key asks whether to quit.
#pragma once

#include "engine/anim/animation.h"
#include "ui/stack/game_view_dialog_base.h"

class MainView : public DialogViewBase {
 public:
  engine::Ref<engine::Button> btnPlay;
  // A full-screen cover with a clear disc, under a parent the dialog shows and hides.
  engine::Ref<engine::Image> mask;
  engine::Ref<engine::Image> imgPlay;
  float time = 0.5f;
  engine::Ref<engine::Animation> onPlayClickAnim;

  void VisitFields(engine::Fields& fields) override;
};

class MainDialog : public GameViewDialogBase<MainView> {
 public:
  static constexpr const char* kAssetName = "Main_Dialog";
  static constexpr float kHoleGrowth = 2.5f;

  void Init();
  void Play();
  void OnAutoLogin();

  void OnBackKey() override;
  void OnAppearFinished() override;
  void HideWithAnimation(std::function<void()> callback, bool destroy) override;

 private:
  static engine::Routine CloseRoutine(engine::Ref<MainDialog> self, std::function<void()> callback);
  void PopThenSwitchToMap();
};
