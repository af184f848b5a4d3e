/*
 * Starts a requested level through a temporary component on the runtime's object. It polls each
 * update until loading has ended and a dialog is open, then removes itself, sets the screen mode,
 * advances the record if needed and sends the switch event.
 */
#include "runtime/level_start.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "runtime/game_runtime.h"
#include "runtime/level_scratch.h"
#include "ui/stack/ui_manager.h"

namespace runtime {
namespace {

// Waits for the start-up to hand over (loading ended, a screen on the stack), then asks once.
class LevelStarter : public engine::Component {
 public:
  engine::Ref<VGameRuntime> runtime;
  int level = 1;
  bool spelling = true;

  void OnUpdate() override {
    VGameRuntime* r = runtime.Get();
    VUIManager* ui = VUIManager::Instance();
    if (!r || r->IsLoading() || !ui || ui->DialogCount() == 0) return;
    engine::Destroy(this);  // asks once
    // Mode and record are both set before the event goes out, so its handlers find them ready.
    r->NewGameMode = spelling;
    // The record only moves forward: with it at level 12, a request for 40 places it at 40, while
    // a request for 5 leaves it at 12.
    if (UserData* record = r->Record(); record && level > record->Level()) {
      engine::Log::Info("[LevelStart]level " + std::to_string(level) + " is beyond the record's level " +
                        std::to_string(record->Level()) + ": the scratch record is placed there");
      runtime::PlaceRecordAt(*record, level);
    }
    engine::Log::Info("[LevelStart]level " + std::to_string(level) + (spelling ? " on the spelling screen" : " on the crossword screen"));
    VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(level, "Main_Dialog"));
  }
};

}  // namespace

void StartLevelAfterStartup(VGameRuntime* runtime, int level, bool spelling) {
  if (!runtime) return;
  auto* starter = runtime->gameObject().AddComponent<LevelStarter>();
  starter->runtime = runtime;
  starter->level = level;
  starter->spelling = spelling;
}

}  // namespace runtime
