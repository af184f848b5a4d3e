/*
 * Turns the game-start event into an open lobby and passes the Escape key to the dialog stack. A
 * missing UI or audio manager only skips its own step: the lobby state is still set and the
 * callback still runs.
 */
#include "foundation/runtime/default_game_start.h"

#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/game_start_event.h"
#include "gamedata/tables/global_values.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/main_dialog.h"
#include "ui/stack/ui_manager.h"

void DefaultGameStart::registerEvents() {
  GetEventComp()->Listen<GameEvents::GameStart>([](GameEvents::GameStart& e) {
    if (VGlobalValues::IsNewUser) engine::Log::Info("[GameStart]new player: no first level yet, the title opens");
    if (VUIManager* manager = VUIManager::Instance()) {
      // Clears first, or the title pushed next would be removed too.
      manager->ClearAllDialogs();
      if (MainDialog* title = manager->PushDialog<MainDialog>()) title->Init();
    }
    if (VAudioManager* audio = VAudioManager::Instance()) audio->PlayMainBGM();
    VGlobalValues::GameState = std::string(VGlobalValues::GAME_STATE_LOBBY);
    // Comes last, so the callback finds the lobby state already set.
    if (e.callback) e.callback();
  });
}

void DefaultGameStart::OnUpdate() {
  if (!engine::Input::Get().GetKeyDown(engine::KeyCode::Escape)) return;
  if (VUIManager* manager = VUIManager::Instance()) manager->OnBackKey();
}
