/*
 * Maps button names to language choices on top of the base dialog's handlers; OnLoad binds the
 * buttons, and each choice goes through Choose, which sets the language before closing.
 */
#include "ui/dialogs/language_dialog.h"

#include "gamedata/texts/game_settings.h"

void VLanguageDialog::ButtonHandlers(ButtonHandlerTable& table) {
  VGameDialogBase::ButtonHandlers(table);
  table.Add("OnKR", [this] { OnKR(); });
  table.Add("OnCHS", [this] { OnCHS(); });
  table.Add("OnEN", [this] { OnEN(); });
  table.Add("OnCH", [this] { OnCH(); });
  table.Add("OnDE", [this] { OnDE(); });
  table.Add("OnFR", [this] { OnFR(); });
  table.Add("OnJP", [this] { OnJP(); });
}

void VLanguageDialog::Choose(const char* code) {
  VGameSettings::Instance()->SetCurrentLanguage(code);
  CloseDialog();
}
