// The scene-change curtains: the fast one ("Main_Change_01_Dialog", with its sound and a mid-way call)
// and the slow one ("Main_Change_Dialog"). The screen flow shows one, switches behind it and hides it.
// At most one is tracked; a curtain hidden early skips its sound and its mid-way call.
#pragma once

#include <functional>

#include "ui/common/loading_view.h"
#include "ui/stack/game_view_dialog_base.h"

class MainChangeDialog : public GameViewDialogBase<LoadingView> {
 public:
  static constexpr const char* kFastAsset = "Main_Change_01_Dialog";
  static constexpr const char* kSlowAsset = "Main_Change_Dialog";
  static constexpr float kSoundDelay = 0.5f;
  static constexpr float kMidDelay = 0.9f;

  static MainChangeDialog* Show(std::function<void()> onFinish, bool fast, std::function<void()> onMid = nullptr);
  static void Hide(std::function<void()> onFinish);
  static bool IsShowing();
  // The curtain now shown, none when there is none.
  static MainChangeDialog* Current();

  bool IsIgnoreBlackBG() const override { return true; }
  void OnBackKey() override {}
  void SetLoadingProgress(float p);
  void HideProgressControl();

  void OnStart() override;

 private:
  LoadingProgress progress;
  // The fast curtain's sound and mid-way call, dropped when it is hidden first.
  engine::RoutineHandle soundCall;
  engine::RoutineHandle midCall;
};
