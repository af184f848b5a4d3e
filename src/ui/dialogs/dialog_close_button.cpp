/*
 * Ties the button on its own object to the dialog found among its parents, and ignores taps once
 * that dialog is closing.
 */
#include "ui/dialogs/dialog_close_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/stack/game_dialog_base.h"

void DialogCloseButton::OnStart() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<VGameDialogBase> dialog = gameObject().GetComponentInParent<VGameDialogBase>();
  button->AddClickListener([dialog] {
    if (VGameDialogBase* d = dialog.Get(); d && !d->IsClosing()) d->OnClose();
  });
}
