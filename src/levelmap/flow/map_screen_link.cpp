#include "levelmap/flow/map_screen_link.h"

#include "ui/dialogs/declared_dialogs.h"
#include "ui/stack/ui_manager.h"

namespace MapScreenLink {

VGameDialogBase* Push(ChapterInfo*, const std::string&) {
  return VUIManager::Instance()->PushDialog<MainLevelMapDialog>("Main_Map_Dialog");
}

VGameDialogBase* Top() { return dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop()); }

void Release(VGameDialogBase*) {}

void UnlockChapter(VGameDialogBase*, std::function<void()> then) {
  if (then) then();
}

}  // namespace MapScreenLink
