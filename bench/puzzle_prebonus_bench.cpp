// A frame of the crossword screen while three level-start bonus words play (lightnings flying to
// their first cells, water blasts, three birds flying along their words dropping coins), on the real
// engine headless: the frame's logic and layout against the 16.7 ms frame. Only the frames from the
// first lightning until the last bird is gone are timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle/screen/puzzle_screens.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

#define QUILL_SOURCE_DIR QUILL_BENCH_SOURCE_DIR
#include "../tests/puzzle/booster_rows.h"
#include "../tests/puzzle/popup_runs.h"
#include "../tests/puzzle/puzzle_fakes.h"

namespace {

constexpr double kFrame = 1.0 / 64;
constexpr double kPlayTime = 2.8;  // three lightnings 0.25 s apart, 0.25 s of hover, the birds' flight

void BM_FrameWithThreeBonusWordsAtPlay(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quill_prebonus_bench";
  std::filesystem::create_directories(dir);
  double spent = 0, worst = 0;
  int64_t frames = 0;
  int words = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::EngineOptions options;
    options.manualClock = true;
    options.resourcesDir = QUILL_BENCH_RESOURCES;
    engine::Engine eng(options);
    ui::InitUiFramework();
    puzzle::InitPuzzleScreens();
    VUIManager* manager = VUIManager::LoadRoot();
    puzzle_test::PuzzleWorld world(dir.string(), puzzle_test::ReadFixture("levels_boosters.json"));
    world.player.items[ItemType::PRE_BONUS] = 5;
    puzzle_test::LoadBoosterRows({puzzle_test::BoosterRow("pre_bonus_words", 0, 0, 1, 3)});
    puzzle_test::PopupRuns popups;
    auto* d = manager->PushDialog<PuzzleGameDialog>();
    d->Init(std::shared_ptr<GamePlayData>(GamePlayData::NormalGame(world.services, 1)));
    for (int f = 0; f < 64 * 6 && !d->Started(); ++f) eng.Step();
    state.ResumeTiming();
    for (double t = 0; t < kPlayTime; t += kFrame) {
      auto start = std::chrono::steady_clock::now();
      eng.Step();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      spent += s;
      worst = std::max(worst, s);
      ++frames;
    }
    state.PauseTiming();
    words = d->Data()->GetInGameItemUsage(ItemType::PRE_BONUS);
    manager->ClearAllDialogs();
    eng.StepFrames(2);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  const double perFrame = frames ? spent / static_cast<double>(frames) : 0;
  state.counters["bonus_words"] = words;
  state.counters["timed_frames"] = static_cast<double>(frames);
  state.counters["frame_us"] = perFrame * 1e6;
  state.counters["worst_frame_us"] = worst * 1e6;
  state.counters["percent_of_16.7ms"] = 100.0 * perFrame / 16.7e-3;
}
BENCHMARK(BM_FrameWithThreeBonusWordsAtPlay)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
