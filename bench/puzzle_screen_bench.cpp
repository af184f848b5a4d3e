// The crossword screen on the real engine (manual clock, headless): building it for a nine-answer
// level from the push to input on, with the timed waits (opening clip, letter pacing, wave) left to
// the clock, reported as the total of frame work and the worst frame; and one frame of a drag on a
// seven-letter wheel with the line rebuilt, through the frame's input, layout and handlers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/ui/input.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle/screen/puzzle_screens.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

#define QUILL_SOURCE_DIR QUILL_BENCH_SOURCE_DIR
#include "../tests/puzzle/popup_runs.h"
#include "../tests/puzzle/puzzle_fakes.h"
#include "bench_folder.h"

namespace {

std::string ShippedLevels() {
  std::ifstream in(std::string(QUILL_BENCH_RESOURCES) + "/levels/level_en_1.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Screen {
  Screen() : dir(BenchFolder("quillmere_screen_bench")) {
    std::filesystem::create_directories(dir);
    engine::EngineOptions options;
    options.manualClock = true;
    options.resourcesDir = QUILL_BENCH_RESOURCES;
    eng = std::make_unique<engine::Engine>(options);
    ui::InitUiFramework();
    puzzle::InitPuzzleScreens();
    manager = VUIManager::LoadRoot();
    world = std::make_unique<puzzle_test::PuzzleWorld>(dir.string(), ShippedLevels());
    world->tables.maxLevel = 3000;
    popups = std::make_unique<puzzle_test::PopupRuns>();
  }
  PuzzleGameDialog* Open(int level) {
    auto* d = manager->PushDialog<PuzzleGameDialog>();
    d->Init(std::shared_ptr<GamePlayData>(GamePlayData::NormalGame(world->services, level)));
    return d;
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> eng;
  VUIManager* manager = nullptr;
  std::unique_ptr<puzzle_test::PuzzleWorld> world;
  std::unique_ptr<puzzle_test::PopupRuns> popups;
};

void BM_CrosswordScreenBuild(benchmark::State& state) {
  Screen s;
  double worst = 0, total = 0;
  int runs = 0;
  for (auto _ : state) {
    PuzzleGameDialog* d = s.Open(1449);
    double spent = 0;
    for (int frame = 0; frame < 600 && !d->Started(); ++frame) {
      auto t0 = std::chrono::steady_clock::now();
      s.eng->Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      spent += ms;
      worst = std::max(worst, ms);
    }
    total += spent;
    ++runs;
    state.PauseTiming();
    s.manager->ClearAllDialogs();
    s.eng->StepFrames(2);
    state.ResumeTiming();
  }
  state.counters["frame_work_ms"] = total / std::max(runs, 1);
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_CrosswordScreenBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CrosswordDragFrame(benchmark::State& state) {
  Screen s;
  PuzzleGameDialog* d = s.Open(1449);  // seven letters on the wheel
  for (int frame = 0; frame < 600 && !d->Started(); ++frame) s.eng->Step();
  engine::Canvas* canvas = s.manager->rootCanvas();
  std::vector<engine::Vector2> letters;
  for (ChooseAreaLetter* l : d->LettersInChoose()) letters.push_back(canvas->WorldToScreenPoint(l->transform().Position()));
  engine::Input& input = engine::Input::Get();
  input.QueuePointerDown(letters[0]);
  s.eng->Step();
  size_t i = 0;
  for (auto _ : state) {
    // Back and forth over the first five letters: every frame links or steps back and redraws the line.
    i = (i + 1) % 8;
    input.QueuePointerMove(letters[i < 5 ? i : 8 - i]);
    s.eng->Step();
  }
  state.counters["linked"] = static_cast<double>(d->Wheel().Linked().size());
}
BENCHMARK(BM_CrosswordDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
