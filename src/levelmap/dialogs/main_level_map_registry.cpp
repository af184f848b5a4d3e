/*
 * Registers the map screen's component types with the engine and its dialogs under their asset
 * names, so that the screen can be pushed by name later.
 */
#include "levelmap/dialogs/main_level_map_registry.h"

#include "engine/core/component_registry.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_map_book_dialog.h"
#include "levelmap/map/map_components.h"
#include "ui/registry/dialog_declarations.h"

void InitLevelMapDialogs() {
  using R = engine::ComponentRegistry;
  RegisterLevelMapComponents();  // the chapter buttons' views
  R::Register<MainLevelMapView>("MainLevelMapView");
  R::Register<MainLevelVideoChestView>("MainLevelVideoChestView");
  R::Register<MainLevelMapDialog>("MainLevelMapDialog");
  // Uses the same constant as the push, so the two names cannot drift apart.
  DialogAssetNameAttribute::Of<MainLevelMapDialog>(MainLevelMapDialog::kAssetName).Register();
  MainMapBookDialog::Register();
}
