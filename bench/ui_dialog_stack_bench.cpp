// The dialog stack's own cost: 20 pushes then 20 pops of a pop-up with its clips played to the end
// (the logic share of each frame, against 1 ms), and one frame with 20 dialogs stacked (layout, draw
// list and meshes handed to a renderer that only takes the triangles), against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_painter.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"
#include "triangle_sink.h"

namespace {

constexpr double kLogicBudgetMs = 1.0;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kDialogs = 20;

struct StackScene {
  StackScene() : engine(Options()) {
    engine::Log::SetOutputEnabled(false);
    engine::Screen::Get().SetSize(1080, 1920);
    ui::InitUiFramework();
    manager = VUIManager::LoadRoot();
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    return o;
  }
  engine::Engine engine;
  VUIManager* manager = nullptr;
};

void BM_TwentyPushesThenTwentyPops(benchmark::State& state) {
  StackScene scene;
  if (!scene.manager) return state.SkipWithError("no UI root in the resources folder");
  int64_t frames = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int i = 0; i < kDialogs; ++i) {
      scene.manager->PushDialog<MainSettingsDialog>();
      scene.engine.Step();
      ++frames;
    }
    for (int i = 0; i < 17; ++i, ++frames) scene.engine.Step();  // the last open clip ends
    for (int i = 0; i < kDialogs; ++i) {
      scene.manager->PopDialog(scene.manager->GetTop(0));
      scene.engine.Step();
      ++frames;
    }
    for (int i = 0; i < 12; ++i, ++frames) scene.engine.Step();  // the last close clip ends
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["logic_ms_per_frame"] = ms / static_cast<double>(frames);
  state.counters["logic_budget_ratio"] = ms / static_cast<double>(frames) / kLogicBudgetMs;
  state.counters["dialogs_left"] = scene.manager->DialogCount();
}
BENCHMARK(BM_TwentyPushesThenTwentyPops)->Unit(benchmark::kMillisecond);

void BM_FrameWithTwentyDialogsStacked(benchmark::State& state) {
  StackScene scene;
  if (!scene.manager) return state.SkipWithError("no UI root in the resources folder");
  for (int i = 0; i < kDialogs; ++i) scene.manager->PushDialog<MainSettingsDialog>();
  scene.engine.StepSeconds(0.5);
  TriangleSink sink;
  size_t items = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    scene.engine.Step();
    items = engine::CollectUiDrawList(scene.engine.GetScene()).size();
    engine::UiPainter::PaintFrame(scene.engine.GetScene(), sink);
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
              static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["budget_ratio"] = ms / kFrameBudgetMs;
  state.counters["draw_items"] = static_cast<double>(items);
}
BENCHMARK(BM_FrameWithTwentyDialogsStacked)->Unit(benchmark::kMillisecond);

}  // namespace
