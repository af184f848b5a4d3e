/*
 * Plays the map-change clip for its opener and makes the dialog, its view and its asset name known
 * to the registries.
 */
#include "levelmap/dialogs/main_unlock_animation_dialog.h"

#include "engine/core/component_registry.h"
#include "ui/registry/dialog_declarations.h"

void MainUnlockAnimationDialog::Play(std::function<void()> onFinish) { PlayAnimation(kClip, std::move(onFinish)); }

void MainUnlockAnimationDialog::SetView(MainUnlockAnimationView* view) {
  // A null view goes no further: the base setter runs only with a real one.
  if (view) GameViewDialogBase<MainUnlockAnimationView>::SetView(view);
}

void RegisterUnlockAnimationComponents() {
  using R = engine::ComponentRegistry;
  R::Register<MainUnlockAnimationView>("MainUnlockAnimationView");
  R::Register<MainUnlockAnimationDialog>("MainUnlockAnimationDialog");
  DialogAssetNameAttribute::Of<MainUnlockAnimationDialog>(MainUnlockAnimationDialog::kAssetName).Register();
}
