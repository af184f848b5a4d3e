// The level background's set-up as the flow calls it at a level's start: the chapter's bundle opened
// from the streaming assets and its 1080 x 1920 section picture decoded into the sprite behind the
// fish, against the 16.7 ms frame. The chapter bundle is the tests' fixture, shaped as the map's are.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/assets/streaming_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "puzzle_dialogs/round_dialogs.h"
#include "puzzle_dialogs/round_dialogs_context.h"
#include "puzzle/model/game_play_data.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"
#include "bench_folder.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrameMs = 16.7;

// Holds the whole game set-up the background dialog needs, from a streaming folder with one bundle
// to a play state on level 5, so that the benchmark loop can call the dialog and nothing else.
struct BackgroundScene {
  BackgroundScene() : folder(BenchFolder("puzzle-background-bench")) {
    engine::Log::SetOutputEnabled(false);
    fs::create_directories(folder / "streaming");
    // The fixture takes the name chapter_01.bundle in the copy. Without overwrite_existing,
    // copy_file throws when a folder left by an interrupted run already has that file.
    fs::copy_file(fs::path(QUILL_BENCH_RESOURCES) / "../tests/puzzle_dialogs/fixtures/chapter_fixture.bundle",
                  folder / "streaming" / "chapter_01.bundle", fs::copy_options::overwrite_existing);
    engine::EngineOptions options;
    options.dataDir = folder;
    options.resourcesDir = fs::path(QUILL_BENCH_RESOURCES);
    eng = std::make_unique<engine::Engine>(options);
    engine::StreamingAssets::Get().SetRoot(folder / "streaming");
    VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0));
    VTableUtil::OnTableLoaded();
    record = std::make_unique<UserData>();
    record->Init();
    record->Members().level = 5;
    // Both contexts get a bare pointer while this scene keeps ownership, so the record has to stay
    // alive for as long as game code may look through them.
    LevelMapContext::Instance()->record = record.get();
    RoundDialogsContext::Instance()->record = record.get();
    engine::GameObject::Create("LevelMapLogic")->AddComponent<LevelMapLogic>();
    ui::InitUiFramework();
    InitRoundDialogs();
    VUIManager* manager = VUIManager::LoadRoot();
    dialog = manager->PushDialog<GameBackgroundDialog>(GameBackgroundDialog::AssetName);
    play = std::make_unique<GamePlayData>(services);
    play->LevelId = 5;
  }
  ~BackgroundScene() {
    // The order is set by hand. Left to the members' reverse order, the record would go before the
    // engine, and the folder would be deleted while all of them were still alive.
    play.reset();
    eng.reset();
    record.reset();
    fs::remove_all(folder);
  }

  fs::path folder;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<UserData> record;
  GameBackgroundDialog* dialog = nullptr;
  PlayServices services;
  std::unique_ptr<GamePlayData> play;
};

void BM_InitGameBackgroundFromAChapterBundle(benchmark::State& state) {
  BackgroundScene scene;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // One dialog serves the whole run, so from the second iteration on the call replaces a
    // background that is already set.
    scene.dialog->InitGameBackground(scene.play.get(), false);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(scene.dialog->BackgroundRenderer()->GetSprite());
  }
  // A load that yields no sprite could finish quickly and look like a good result, so it is
  // reported as an error instead.
  if (!scene.dialog->BackgroundRenderer()->GetSprite()) state.SkipWithError("no picture was loaded");
  // For example, 100 iterations taking 0.334 s in total are 0.00334 s each, which is 20 percent of
  // 0.0167 s.
  state.counters["percent_of_16.7ms"] = 100.0 * seconds / static_cast<double>(state.iterations()) / (kFrameMs / 1000.0);
}
BENCHMARK(BM_InitGameBackgroundFromAChapterBundle)->Unit(benchmark::kMillisecond);

}  // namespace
