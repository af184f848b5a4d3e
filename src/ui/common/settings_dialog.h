// The settings dialog: music, sound and notification switches, the left/right-hand switch, and buttons
// for support mail, the privacy page and the how-to-play pages. A tap outside the panel closes it.
#pragma once

#include "engine/ui/toggle.h"
#include "ui/stack/game_view_dialog_base.h"

class MainSettingsView : public DialogViewBase {
 public:
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Toggle> togMusic;
  engine::Ref<engine::Image> imgMusicOn, imgMusicOff;
  engine::Ref<engine::Toggle> togSound;
  engine::Ref<engine::Image> imgSoundOn, imgSoundOff;
  engine::Ref<engine::Toggle> togNotify;
  engine::Ref<engine::Image> imgNotifyOn, imgNotifyOff;
  engine::Ref<engine::Toggle> togleftHand;
  engine::Ref<engine::GameObject> goLeftHandOn, goLeftHandOff;
  engine::Ref<engine::Text> txtLeftHand;
  engine::Ref<engine::Button> btnContactUs;
  engine::Ref<engine::Button> btnPrivacy;
  engine::Ref<engine::Button> btnHowToPlay;

  void VisitFields(engine::Fields& fields) override;
};

class MainSettingsDialog : public GameViewDialogBase<MainSettingsView> {
 public:
  static constexpr const char* kAssetName = "Main_Settings_Dialog";

  void Init();
  void RefreshUI();
  void OnContactUs();
  void OnPrivacy();
  void OnHowToPlay();
  void OnHandType(int value);

  bool CloseByMask() const override { return true; }

 private:
  void OnHandToggle(bool on);
};
