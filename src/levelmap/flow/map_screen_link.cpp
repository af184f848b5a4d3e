#include "levelmap/flow/map_screen_link.h"

#include "levelmap/dialogs/main_level_map_dialog.h"
#include "ui/stack/ui_manager.h"

namespace MapScreenLink {

VGameDialogBase* Push(ChapterInfo* chapter, const std::string& fromPlace) {
  auto* screen = VUIManager::Instance()->PushDialog<MainLevelMapDialog>(MainLevelMapDialog::kAssetName);
  if (!screen) return nullptr;
  screen->Init(chapter, fromPlace, nullptr);
  screen->SetTouchEnabled(false);
  return screen;
}

VGameDialogBase* Top() { return dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop()); }

void Release(VGameDialogBase* mapScreen) {
  if (auto* screen = dynamic_cast<MainLevelMapDialog*>(mapScreen)) screen->DialogInitFinish();
}

void UnlockChapter(VGameDialogBase* mapScreen, std::function<void()> then) {
  if (auto* screen = dynamic_cast<MainLevelMapDialog*>(mapScreen)) screen->UnlockChapter(std::move(then));
  else if (then) then();
}

}  // namespace MapScreenLink
