// The spelling screen's cost. One frame while a found extra word flies and its surplus letter blasts
// (logic and layout, no drawing), against 1 ms of the 16.7 ms frame; and building the screen for a
// seven-letter level from the push to open input, fixed waits left out (total and worst frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "foundation/core/event_manager.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "spelling/screen/spelling_screen_registry.h"
#include "ui/dialogs/ui_components.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_manager.h"
#include "../tests/puzzle/puzzle_fakes.h"
#include "bench_folder.h"

namespace {

constexpr double kLogicBudgetMs = 1.0;

constexpr const char* kLevels = R"({
  "1": {"ans": ["tea"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 3, "h": 1,
        "ext": ["eat", "ate"], "allchars": "teaxe"},
  "7": {"ans": ["planets"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 7, "h": 1,
        "ext": ["plantes"], "allchars": "planetsxo"}
})";

struct ScreenScene {
  ScreenScene() : engine(Options()), world(dataDir.string(), kLevels) {
    engine::Log::SetOutputEnabled(false);
    engine::Screen::Get().SetSize(1080, 1920);
    ui::InitUiFramework();
    spelling::RegisterSpellingScreen();
    manager = VUIManager::LoadRoot();
    world.services.newGameMode = true;
    world.services.spellingPlay = Game2PlayData::Factory(world.services);
    // No pop-up scheduler here: each run of pop-ups ends at once.
    popups = VEventManager::Instance()->Listen<GameEvents::TriggerPopup>([](GameEvents::TriggerPopup& e) {
      if (e.onFinish) e.onFinish(e.condition);
    });
    world.tables.maxLevel = 10;
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    o.manualClock = true;
    std::filesystem::create_directories(dataDir);
    o.dataDir = dataDir;
    return o;
  }
  PuzzleGame2Dialog* Open(int level) {
    world.player.level = level;
    std::unique_ptr<GamePlayData> made = GamePlayData::NormalGame(world.services, level);
    data.reset(dynamic_cast<Game2PlayData*>(made.release()));
    PuzzleGame2Dialog* screen = manager->PushDialog<PuzzleGame2Dialog>();
    screen->Init(data);
    return screen;
  }
  void Tap(GridLetter* letter) {
    engine::Vector3 c[4];
    dynamic_cast<Game2GridLetter*>(letter)->Rect()->GetWorldCorners(c);
    engine::Input::Get().Tap(manager->rootCanvas()->WorldToScreenPoint({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0}));
    engine.StepFrames(2);
  }
  void Spell(const std::string& word) {
    for (char ch : word)
      for (GridLetter* g : data->AllChooseLetters)
        if (g && g->IsAppear() && g->Content == std::string(1, ch)) {
          Tap(g);
          break;
        }
  }

  static inline std::filesystem::path dataDir = BenchFolder("quillmere_spelling_bench");
  engine::Engine engine;
  puzzle_test::PuzzleWorld world;
  std::shared_ptr<Game2PlayData> data;
  VUIManager* manager = nullptr;
  std::shared_ptr<VEventListener> popups;
};

// Each iteration: spell "eat" on a fresh screen, then time every frame of the judging, the extra
// word's flight and the blast of the surplus e (1.9 s of frames).
void BM_FrameDuringExtraWordFlightAndBlast(benchmark::State& state) {
  ScreenScene scene;
  if (!scene.manager) return state.SkipWithError("no UI root in the resources folder");
  double total = 0, worst = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PuzzleGame2Dialog* screen = scene.Open(1);
    engine::Ref<PuzzleGame2Dialog> live(screen);
    for (int i = 0; i < 300 && !screen->Started; ++i) scene.engine.StepFrames(1);
    scene.Spell("ea");
    state.ResumeTiming();
    scene.Spell("t");
    for (int i = 0; i < 120; ++i) {
      auto start = std::chrono::steady_clock::now();
      scene.engine.StepFrames(1);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      total += ms;
      worst = std::max(worst, ms);
      ++frames;
    }
    state.PauseTiming();
    if (PuzzleGame2Dialog* d = live.Get()) d->BackHome();
    scene.engine.StepSeconds(1);
    state.ResumeTiming();
  }
  state.counters["logic_ms_per_frame"] = total / static_cast<double>(frames);
  state.counters["worst_frame_ms"] = worst;
  state.counters["logic_budget_ratio"] = total / static_cast<double>(frames) / kLogicBudgetMs;
}
BENCHMARK(BM_FrameDuringExtraWordFlightAndBlast)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the push to open input on a seven-letter level. The set-up's own waits (the opening clip of
// 0.3 s, one frame per step) are steps of the clock, not work: only the frames' work is summed.
void BM_BuildSevenLetterScreen(benchmark::State& state) {
  ScreenScene scene;
  if (!scene.manager) return state.SkipWithError("no UI root in the resources folder");
  double total = 0, worst = 0;
  int opened = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    PuzzleGame2Dialog* screen = scene.Open(7);
    engine::Ref<PuzzleGame2Dialog> live(screen);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    double sum = ms;
    worst = std::max(worst, ms);
    for (int i = 0; i < 300 && live && !live->Started; ++i) {
      start = std::chrono::steady_clock::now();
      scene.engine.StepFrames(1);
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      sum += ms;
      worst = std::max(worst, ms);
    }
    opened += live && live->Started;
    total += sum;
    state.PauseTiming();
    if (PuzzleGame2Dialog* d = live.Get()) d->BackHome();
    scene.engine.StepSeconds(1);
    state.ResumeTiming();
  }
  state.counters["work_ms_to_input"] = total / static_cast<double>(state.iterations());
  state.counters["worst_frame_ms"] = worst;
  state.counters["opened"] = opened;
}
BENCHMARK(BM_BuildSevenLetterScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
