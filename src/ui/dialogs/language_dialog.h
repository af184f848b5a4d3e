// The language picker: one button per language, each setting the player's language and closing.
// Nothing in the game opens it.
#pragma once

#include "ui/stack/game_dialog_base.h"

class VLanguageDialog : public VGameDialogBase {
 public:
  void OnKR() { Choose("KR"); }
  void OnCHS() { Choose("CHS"); }
  void OnEN() { Choose("EN"); }
  void OnCH() { Choose("CH"); }
  void OnDE() { Choose("DE"); }
  void OnFR() { Choose("FR"); }
  void OnJP() { Choose("JP"); }

  void OnLoad() override { BindBtns(gameObject()); }

 protected:
  void ButtonHandlers(ButtonHandlerTable& table) override;

 private:
  void Choose(const char* code);
};
