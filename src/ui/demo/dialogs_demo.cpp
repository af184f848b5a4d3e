/*
 * Fills both dialog stacks with sample content and routes Escape. StartDialogsDemo registers the
 * components, builds the root, attaches the key handler to it and pushes two dialogs and an
 * overlay box.
 */
#include "ui/demo/dialogs_demo.h"

#include "engine/core/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace ui {
namespace {

class DialogsDemoKeys : public engine::Component {
 public:
  void OnUpdate() override {
    if (!engine::Input::Get().GetKeyDown(engine::KeyCode::Escape)) return;
    VUIManager* manager = VUIManager::Instance();
    // Both stacks must be empty before Escape quits; with only the message box open, the key still
    // goes to the manager.
    if (!manager || (manager->DialogCount() == 0 && manager->OverlayDialogCount() == 0))
      engine::Engine::Current().Quit();
    else
      manager->OnBackKey();
  }
};

// Accepts null, so a failed push can be passed straight in. A panel without a Panel/Body text
// keeps its layout's text.
void SetBody(VGameDialogBase* dialog, const std::string& line) {
  if (!dialog) return;
  if (engine::GameObject* body = dialog->gameObject().Find("Panel/Body"))
    if (auto* label = body->GetComponent<engine::Text>()) label->SetText(line);
}

}  // namespace

bool StartDialogsDemo() {
  // Component types have to be registered before LoadRoot builds objects that use them.
  InitUiFramework();
  VUIManager* manager = VUIManager::LoadRoot();
  if (!manager) return false;
  manager->gameObject().AddComponent<DialogsDemoKeys>();
  SetBody(manager->PushDialog<MainDialog>(), "The title screen, at the bottom of the stack");
  SetBody(manager->PushDialog<MainSettingsDialog>(),
          "Stacked above the title screen.\nTap outside this panel to close it.");
  SetBody(manager->PushOverlayDialog<VCommonMessageDialog>(),
          "Above every dialog.\nEscape closes the top one.");
  return true;
}

}  // namespace ui
