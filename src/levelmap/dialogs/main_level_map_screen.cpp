/*
 * Opens the map screen for one chapter. The frameworks and dialogs are registered first, then the
 * interface root and the preview scene are loaded, and only then is the dialog pushed and the
 * chapter set. A failed load or push returns false.
 */
#include "levelmap/dialogs/main_level_map_screen.h"

#include "daily/daily_dialogs.h"
#include "engine/core/log.h"
#include "gamedata/record/user_data_logic.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_level_map_registry.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_preview.h"
#include "puzzle_dialogs/round_dialogs.h"
#include "puzzle_dialogs/round_dialogs_context.h"
#include "ui/demo/screens_demo.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace levelmap {

bool StartMapScreen(int chapterId) {
  ui::InitUiFramework();
  InitRoundDialogs();
  daily::InitDailyDialogs();
  InitLevelMapDialogs();
  VUIManager* ui = VUIManager::LoadRoot();
  if (!ui) return false;
  std::optional<MapPreviewScene> scene = LoadMapPreview(chapterId);
  if (!scene) return false;
  ui::UseEnglishTexts();
  // Both contexts get the same record, and before the push, so that the dialog's set-up can
  // already read it.
  VUserDataLogic::Context().record = scene->record;
  RoundDialogsContext::Instance()->record = scene->record;

  auto* dialog = ui->PushDialog<MainLevelMapDialog>(MainLevelMapDialog::kAssetName);
  if (!dialog) {
    engine::Log::Error("[MapScreen] the map screen does not open");
    return false;
  }
  dialog->Init(scene->chapter, "Main_Dialog", nullptr);
  // Touch stays off until the chapter's callback reaches DialogInitFinish, which turns it on.
  dialog->SetTouchEnabled(false);
  engine::Ref<MainLevelMapDialog> held(dialog);
  scene->manager->SetChapter(scene->chapter, [held] {
    LevelMapManager* map = LevelMapManager::Instance();
    map->FocusCurrentLevel(true, nullptr);
    map->RefreshUnlockArea(map->GetCurrentLevel());
    if (MainLevelMapDialog* d = held.Get()) d->DialogInitFinish();
  }, nullptr);
  return true;
}

}  // namespace levelmap
