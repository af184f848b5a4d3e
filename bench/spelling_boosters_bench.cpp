// The spelling boosters' cost: one frame while a hint flies to its slot, and one while the grid
// spins through a shuffle (logic and layout, no drawing), against 1 ms of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/screen.h"
#include "foundation/core/event_manager.h"
#include "spelling/screen/game2_shuffle.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "spelling/screen/spelling_screen_registry.h"
#include "ui/dialogs/ui_components.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_manager.h"
#include "../tests/puzzle/puzzle_fakes.h"
#include "bench_folder.h"

namespace {

// Both benchmarks hand FramesDuring a callback that uses one booster and the number of frames to
// watch. FramesDuring builds one BoosterScene for the whole run; each iteration then opens a fresh
// screen with timing paused, calls the booster, and clocks each engine step separately. The
// samples of all iterations are pooled, so the counters give one mean, one worst frame, and the
// mean divided by this budget. Leaving the screen is stepped through untimed before the next one
// opens.
constexpr double kLogicBudgetMs = 1.0;

// The key "3" must match both the player level set in the scene's constructor and the level that
// Open asks NormalGame for.
constexpr const char* kLevels = R"({
  "3": {"ans": ["stone"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 5, "h": 1,
        "ext": ["notes", "tones", "onset"], "allchars": "stonexqwrtyuplmk"}
})";

// Member order matters: the engine is built before the world and destroyed after it, and its
// Options() call creates the data folder whose path the world then receives.
struct BoosterScene {
  BoosterScene() : engine(Options()), world(dataDir.string(), kLevels) {
    engine::Log::SetOutputEnabled(false);
    engine::Screen::Get().SetSize(1080, 1920);
    ui::InitUiFramework();
    spelling::RegisterSpellingScreen();
    manager = VUIManager::LoadRoot();
    world.services.newGameMode = true;
    // Must be set before Open, which casts the result of NormalGame to Game2PlayData.
    world.services.spellingPlay = Game2PlayData::Factory(world.services);
    // No pop-up scheduler here: each run of pop-ups ends at once.
    popups = VEventManager::Instance()->Listen<GameEvents::TriggerPopup>([](GameEvents::TriggerPopup& e) {
      if (e.onFinish) e.onFinish(e.condition);
    });
    world.tables.maxLevel = 10;
    world.player.level = 3;
    world.player.items[ItemType::RANDOM_HINT] = 1000;
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    o.manualClock = true;
    std::filesystem::create_directories(dataDir);
    o.dataDir = dataDir;
    return o;
  }
  PuzzleGame2Dialog* Open() {
    std::unique_ptr<GamePlayData> made = GamePlayData::NormalGame(world.services, 3);
    data.reset(dynamic_cast<Game2PlayData*>(made.release()));
    PuzzleGame2Dialog* screen = manager->PushDialog<PuzzleGame2Dialog>();
    screen->Init(data);
    // The cap of 300 frames keeps a screen that does not start from hanging the run.
    for (int i = 0; i < 300 && !screen->Started; ++i) engine.StepFrames(1);
    return screen;
  }

  // Static because Options() reads it while the engine member is still being initialised.
  static inline std::filesystem::path dataDir = BenchFolder("quillmere_boosters_bench");
  engine::Engine engine;
  puzzle_test::PuzzleWorld world;
  std::shared_ptr<Game2PlayData> data;
  VUIManager* manager = nullptr;
  std::shared_ptr<VEventListener> popups;
};

// Each iteration: a fresh screen, the booster used, then every frame of its animation timed.
void FramesDuring(benchmark::State& state, const std::function<void(PuzzleGame2Dialog&)>& use, int frames) {
  BoosterScene scene;
  if (!scene.manager) return state.SkipWithError("no UI root in the resources folder");
  double total = 0, worst = 0;
  int64_t counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The Ref is asked again after the animation, so BackHome is called only if the screen still
    // exists.
    engine::Ref<PuzzleGame2Dialog> live(scene.Open());
    state.ResumeTiming();
    use(*live);
    for (int i = 0; i < frames; ++i) {
      auto start = std::chrono::steady_clock::now();
      scene.engine.StepFrames(1);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      total += ms;
      worst = std::max(worst, ms);
      ++counted;
    }
    state.PauseTiming();
    if (PuzzleGame2Dialog* d = live.Get()) d->BackHome();
    scene.engine.StepSeconds(1);
    state.ResumeTiming();
  }
  // Five iterations of 30 frames give 150 samples; a total of 75 ms would report 0.5 ms per frame
  // and a ratio of 0.5.
  state.counters["logic_ms_per_frame"] = total / static_cast<double>(counted);
  state.counters["worst_frame_ms"] = worst;
  state.counters["logic_budget_ratio"] = total / static_cast<double>(counted) / kLogicBudgetMs;
}

void BM_FrameDuringHintFlight(benchmark::State& state) {
  FramesDuring(state, [](PuzzleGame2Dialog& s) { s.ToolHint->OnHint(); }, 30);
}
BENCHMARK(BM_FrameDuringHintFlight)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrameDuringShuffle(benchmark::State& state) {
  FramesDuring(state, [](PuzzleGame2Dialog& s) { s.ToolShuffle->OnShuffle(); }, 45);
}
BENCHMARK(BM_FrameDuringShuffle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
