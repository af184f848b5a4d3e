// The privacy dialog: a title, a scrolling text and, for help, the privacy and terms buttons. Nothing
// in the game opens it; the program's "--demo privacy" shows it.
#pragma once

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/stack/game_dialog_base.h"

class VMainPrivacyPolicy : public VGameDialogBase {
 public:
  enum class ContentType { TERMS_OF_PRIVACY = 0, PRIVACY_POLICY = 1, HELP = 2 };
  static constexpr const char* kAssetName = "Main_Privacy_Policy_Dialog";

  engine::Ref<engine::Text> titleText, contentText;
  engine::Ref<engine::GameObject> buttons;
  engine::Ref<engine::Slider> scrollBar;

  void VisitFields(engine::Fields& fields) override;
  void OnLoad() override { BindBtns(gameObject()); }
  void Init(ContentType type);

  void OnPrivacyPolicy();
  void OnTermsAndService();
  void OnContinue() { CloseDialog(); }

 protected:
  void ButtonHandlers(ButtonHandlerTable& table) override;
};
