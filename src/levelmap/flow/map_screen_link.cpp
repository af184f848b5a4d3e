/*
 * Lets the return flow drive the map screen through plain VGameDialogBase pointers, casting back
 * to the concrete class at each call.
 */
#include "levelmap/flow/map_screen_link.h"

#include "levelmap/dialogs/main_level_map_dialog.h"
#include "ui/stack/ui_manager.h"

namespace MapScreenLink {

VGameDialogBase* Push(ChapterInfo* chapter, const std::string& fromPlace) {
  auto* map = VUIManager::Instance()->PushDialog<MainLevelMapDialog>(MainLevelMapDialog::kAssetName);
  if (!map) return nullptr;
  map->Init(chapter, fromPlace, nullptr);
  map->SetTouchEnabled(false);
  return map;
}

VGameDialogBase* Top() { return dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop()); }

void Release(VGameDialogBase* mapScreen) {
  // The cast gives null for a null pointer as well as for another kind of dialog, so both are
  // ignored here.
  if (auto* map = dynamic_cast<MainLevelMapDialog*>(mapScreen)) map->DialogInitFinish();
}

void UnlockChapter(VGameDialogBase* mapScreen, std::function<void()> then) {
  if (auto* map = dynamic_cast<MainLevelMapDialog*>(mapScreen)) return map->UnlockChapter(std::move(then));
  if (then) then();
}

}  // namespace MapScreenLink
