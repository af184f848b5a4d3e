/*
 * Polls once per update until start-up has finished and a dialog is showing, then replaces the
 * dialogs with one crossword level. A component added to the runtime's own object does the
 * waiting, builds the stores the play state needs, and passes them on as raw pointers in one
 * services struct. It has to outlive the play state that reads them.
 */
#include "app/crossword_start.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/runtime/game_runtime.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "puzzle/model/engine_prefs_store.h"
#include "puzzle/model/snapshot_file_store.h"
#include "puzzle/model/table_puzzle_config.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "ui/stack/ui_manager.h"

namespace app {
namespace {

// The player record as the level rules read it.
class RecordProgress final : public IPlayerProgress {
 public:
  explicit RecordProgress(UserData& record) : record_(record) {}
  int Level() const override { return record_.Level(); }
  int64_t GetItemCount(ItemType type) const override { return record_.GetItemCount(type); }
  void CostItem(ItemType type, int64_t count, const std::string& reason) override {
    record_.CostItem(type, count, reason);
  }
  // The daily challenge is not reachable from here.
  int DailyFirstPlayDay() const override { return 0; }
  void SetDailyFirstPlayDay(int) override {}
  void OnDailyChallengeFinished(int) override {}

 private:
  // Held by reference, so the record must outlive this adapter.
  UserData& record_;
};

// Owns what the play state reads for as long as the program runs.
class CrosswordLauncher : public engine::Component {
 public:
  engine::Ref<VGameRuntime> runtime;
  int level = 1;

  void OnUpdate() override {
    VGameRuntime* r = runtime.Get();
    VUIManager* ui = VUIManager::Instance();
    // Any missing piece just means trying again next update. A dialog count of zero means that no
    // screen is up yet. The flag then makes this a one-time step.
    if (opened_ || !r || r->IsLoading() || !r->Record() || !r->Puzzles() || !ui || ui->DialogCount() == 0) return;
    opened_ = true;
    tables_ = std::make_unique<TablePuzzleConfig>(VTableManager::Instance());
    progress_ = std::make_unique<RecordProgress>(*r->Record());
    prefs_ = std::make_unique<EnginePrefsStore>(engine::Engine::Current().GetPrefs());
    snapshots_ = std::make_unique<SnapshotFileStore>(engine::Engine::Current().Options().dataDir.string());
    services_.puzzles = r->Puzzles();
    services_.tables = tables_.get();
    services_.player = progress_.get();
    services_.prefs = prefs_.get();
    services_.snapshots = snapshots_.get();
    services_.localTimestamp = [] { return static_cast<int64_t>(std::time(nullptr)); };
    services_.newGameMode = false;
    // This callback can outlive the launcher, so it holds a Ref and answers false once the
    // launcher or its runtime is gone.
    PuzzleScreenSeams::Get().isGameLoading = [self = engine::Ref<CrosswordLauncher>(this)] {
      CrosswordLauncher* l = self.Get();
      return l && l->runtime && l->runtime->IsLoading();
    };
    std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(services_, level);
    // Clearing comes first, or the new screen would be removed with the old ones.
    ui->ClearAllDialogs();
    if (auto* screen = ui->PushDialog<PuzzleGameDialog>()) screen->Init(data);
    engine::Log::Info("[Crossword]level " + std::to_string(level) + " opened");
  }

 private:
  bool opened_ = false;
  std::unique_ptr<TablePuzzleConfig> tables_;
  std::unique_ptr<RecordProgress> progress_;
  std::unique_ptr<EnginePrefsStore> prefs_;
  std::unique_ptr<SnapshotFileStore> snapshots_;
  // Points into the four objects above, which stay in place because they are heap-allocated.
  PlayServices services_;
};

}  // namespace

void OpenCrosswordAfterStartup(VGameRuntime* runtime, int level) {
  if (!runtime) return;
  // The fields are filled in after the component is added; until then its null runtime keeps
  // OnUpdate idle.
  auto* launcher = runtime->gameObject().AddComponent<CrosswordLauncher>();
  launcher->runtime = runtime;
  launcher->level = level;
}

}  // namespace app
