/*
 * Opens one spelling level after the game announces its start, and puts the title back when the
 * level is cleared or left for the map. A launcher component on its own object listens on the
 * event bus, owns the play state and everything that state points to, and drops its listeners when
 * destroyed. Begin must run first, since it registers the listener that later leads to Start.
 */
#include "app/level_launch.h"

#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_start_event.h"
#include "foundation/runtime/game_runtime.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_manager.h"
#include "puzzle/model/engine_prefs_store.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/snapshot_file_store.h"
#include "puzzle/model/table_puzzle_config.h"
#include "spelling/model/game2_play_data.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/main_dialog.h"
#include "ui/stack/ui_manager.h"
#include "ui/stack/ui_seams.h"

namespace app {
namespace {

// Looks the record up through the runtime on every call instead of keeping a reference. With no
// runtime or record, the level reads as 1, item counts as 0, and a cost is ignored.
class RecordProgress final : public IPlayerProgress {
 public:
  int Level() const override { return Record() ? Record()->Level() : 1; }
  int64_t GetItemCount(ItemType type) const override { return Record() ? Record()->GetItemCount(type) : 0; }
  void CostItem(ItemType type, int64_t count, const std::string& reason) override {
    if (UserData* r = Record()) r->CostItem(type, count, reason);
  }
  int DailyFirstPlayDay() const override { return 0; }
  void SetDailyFirstPlayDay(int) override {}
  void OnDailyChallengeFinished(int) override {}

 private:
  static UserData* Record() {
    VGameRuntime* runtime = VGameRuntime::Instance();
    return runtime ? runtime->Record() : nullptr;
  }
};

// What one launched level needs for as long as its play state lives, on an object of its own.
class LevelLauncher final : public engine::Component {
 public:
  void Begin(int level);
  void OnDestroyed() override {
    // The bus is told to drop each listener here, so none of them fires for a launcher that is
    // gone.
    for (auto& l : listeners) VEventManager::Instance()->RemoveListener(l);
  }

 private:
  void Start();

  int level_ = 1;
  bool started_ = false;
  std::unique_ptr<TablePuzzleConfig> tables;
  RecordProgress player;
  std::unique_ptr<EnginePrefsStore> prefs;
  std::unique_ptr<SnapshotFileStore> snapshots;
  PlayServices services;
  // Declared after the services and stores, so it is destroyed before them, as members go in
  // reverse order.
  std::unique_ptr<GamePlayData> data;
  std::vector<std::shared_ptr<VEventListener>> listeners;
};

// Shared by both ways out of a level. Without a UI manager it does nothing, not even the music
// change.
void BackToTitle() {
  VUIManager* ui = VUIManager::Instance();
  if (!ui) return;
  ui->ClearAllDialogs();
  if (MainDialog* title = ui->PushDialog<MainDialog>()) title->Init();
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlayMainBGM();
}

void LevelLauncher::Start() {
  VGameRuntime* runtime = VGameRuntime::Instance();
  VUIManager* ui = VUIManager::Instance();
  // Ends the attempt for good: started_ is already set, so a later GameStart does not try again.
  if (!runtime || !runtime->Puzzles() || !ui) return engine::Log::Error("[LevelLaunch]the game is not ready");
  engine::Engine& eng = engine::Engine::Current();
  tables = std::make_unique<TablePuzzleConfig>(VTableManager::Instance());
  prefs = std::make_unique<EnginePrefsStore>(eng.GetPrefs());
  snapshots = std::make_unique<SnapshotFileStore>(eng.DataDir().string());
  services.puzzles = runtime->Puzzles();
  services.tables = tables.get();
  services.player = &player;
  services.prefs = prefs.get();
  services.snapshots = snapshots.get();
  services.localTimestamp = [] { return static_cast<int64_t>(std::time(nullptr)); };
  services.newGameMode = runtime->NewGameMode;
  // Takes the services once the fields above are filled, and must itself be set before the play
  // state is built from them.
  services.spellingPlay = Game2PlayData::Factory(services);
  data = GamePlayData::NormalGame(services, level_);
  // Listeners hear this while no level screen exists yet; EnterLevel follows only after the screen
  // has been initialised with the same data.
  VEventManager::Instance()->Send(GameEvents::PreEnterLevel::Create(data.get()));
  UiSeams::PlaySound("game_start", 1);
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlayLevelBGM();
  PuzzleGame2Dialog* screen = ui->PushDialog<PuzzleGame2Dialog>();
  if (!screen) return engine::Log::Error("[LevelLaunch]no spelling screen");
  // The screen gets a raw pointer; ownership stays with this launcher.
  screen->Init(data.get());
  VEventManager::Instance()->Send(GameEvents::EnterLevel::Create(data.get()));
}

void LevelLauncher::Begin(int level) {
  level_ = level;
  VEventManager* bus = VEventManager::Instance();
  engine::Ref<LevelLauncher> self(this);
  listeners.push_back(bus->Listen<GameEvents::GameStart>([self](GameEvents::GameStart&) {
    // The title is up by now; the level opens over it once, on the next frame.
    LevelLauncher* l = self.Get();
    if (!l || l->started_) return;
    // Set before the delay, so a second GameStart arriving in between cannot queue a second
    // opening.
    l->started_ = true;
    // The Ref is checked again inside, because the launcher may be destroyed before the delayed
    // call runs.
    ComponentUtilExt::Delay(l, 0, [self] {
      if (LevelLauncher* live = self.Get()) live->Start();
    });
  }));
  listeners.push_back(bus->Listen<GameEvents::OnLevelClear>([](GameEvents::OnLevelClear&) { BackToTitle(); }));
  listeners.push_back(bus->Listen<GameEvents::SwitchToLevelMap>([](GameEvents::SwitchToLevelMap& e) {
    // Other places send this event too, so only a switch that names the spelling screen as its
    // origin brings the title back.
    if (e.fromPlace == PuzzleGame2Dialog::kFromPlace) BackToTitle();
  }));
}

}  // namespace

void LaunchLevelAfterStart(int level) {
  // Begin only registers listeners, so this must be called before GameStart is sent; the level
  // opens later.
  engine::GameObject::Create("LevelLaunch")->AddComponent<LevelLauncher>()->Begin(level);
}

}  // namespace app
