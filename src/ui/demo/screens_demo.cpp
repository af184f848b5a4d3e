/*
 * Opens one named screen on a fresh UI root for viewing. StartScreensDemo checks the name,
 * registers the components, loads the root, installs the English texts and starts the main-thread
 * runner before any screen is made. Each name then has its own branch, which pushes what the
 * screen needs and reports whether it came up.
 */
#include "ui/demo/screens_demo.h"

#include <array>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/main_thread_runner.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_manager.h"
#include "ui/common/change_dialog.h"
#include "ui/common/loading_dialog.h"
#include "ui/common/main_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/common/prompt_layer.h"
#include "ui/common/settings_dialog.h"
#include "ui/common/splash_dialog.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace ui {
namespace {

// Keep the size equal to the number of names: a larger array is padded with empty views, and an
// empty name would then pass as a screen.
constexpr std::array<std::string_view, 6> kScreens = {"splash", "loading", "title", "settings", "message", "toast"};

}  // namespace

void UseEnglishTexts() {
  VTableManager& tables = VTableManager::Instance();
  if (std::optional<std::string> text = engine::Engine::Current().GetResources().LoadText("tables/0/string"))
    tables.LoadOneTable("string", *text);
  // The row is looked up at each translation. An id without a row, or with an empty English
  // column, is shown as the id itself.
  GameUtils::SetTranslator([](std::string_view tid) -> std::string {
    VTableString::EntryPtr row = VTableManager::Instance().GetStringByID(tid);
    return row && !row->En.empty() ? row->En : std::string(tid);
  });
}

bool IsScreensDemo(std::string_view name) {
  for (std::string_view screen : kScreens)
    if (screen == name) return true;
  return false;
}

bool StartScreensDemo(std::string_view name) {
  if (!IsScreensDemo(name)) return false;
  InitUiFramework();
  VUIManager* manager = VUIManager::LoadRoot();
  if (!manager) return false;
  UseEnglishTexts();
  VMainThreadRunner::Init();
  VMainThreadRunner::Instance();
  if (name == "splash") return VMainSplashDialog::Load() != nullptr;
  if (name == "loading") {
    auto* loading = manager->PushOverlayDialog<VMainLoadingDialog>("Main_Loading_Dialog");
    if (!loading) return false;
    engine::Ref<VMainLoadingDialog> ref(loading);
    // Progress is set only once the dialog reports Inited. The condition also holds when the
    // dialog is gone, so the wait ends, and the second lambda then does nothing.
    ComponentUtilExt::WaitUntil(
        loading, [ref] { return !ref || ref->Inited(); },
        [ref] {
          if (VMainLoadingDialog* d = ref.Get()) d->SetLoadingProgress(0.62f);
        });
    return true;
  }
  if (name == "title") {
    manager->ClearAllDialogs();
    auto* title = manager->PushDialog<MainDialog>();
    if (title) title->Init();
    return title != nullptr;
  }
  if (name == "settings") {
    // The title is only the backdrop here; the result depends on the settings dialog alone.
    auto* title = manager->PushDialog<MainDialog>();
    if (title) title->Init();
    auto* settings = manager->PushDialog<MainSettingsDialog>();
    if (settings) settings->Init();
    return settings != nullptr;
  }
  if (name == "message") {
    auto* title = manager->PushDialog<MainDialog>();
    if (title) title->Init();
    VCommonMessageDialog::QuitGame();
    return true;
  }
  // toast
  VCommonPromptLayer::Load();
  auto* title = manager->PushDialog<MainDialog>();
  if (title) title->Init();
  // Sent after the prompt layer is loaded, so the layer exists when the event goes out.
  VEventManager::Instance()->Send(GameEvents::PromptShowText::Create("TID_CHAPTER_RES_NOT_DOWNLOADED"));
  return VCommonPromptLayer::Current() != nullptr;
}

}  // namespace ui
