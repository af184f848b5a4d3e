// One frame of the start-up loading screen while the start-up tasks report progress and the tips
// rotate: the engine step, the draw list and the meshes handed to a renderer that only takes the
// triangles (the offscreen raster apart), against 1 ms of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_painter.h"
#include "ui/common/loading_dialog.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"
#include "triangle_sink.h"

namespace {

constexpr double kLogicBudgetMs = 1.0;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

void BM_LoadingScreenFrame(benchmark::State& state) {
  engine::EngineOptions options;
  options.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
  engine::Engine eng(options);
  engine::Log::SetOutputEnabled(false);
  engine::Screen::Get().SetSize(1080, 1920);
  ui::InitUiFramework();
  VUIManager* manager = VUIManager::LoadRoot();
  auto* loading = manager ? manager->PushOverlayDialog<VMainLoadingDialog>("Main_Loading_Dialog") : nullptr;
  if (!loading) return state.SkipWithError("no loading dialog in the resources folder");
  eng.StepSeconds(0.5);
  TriangleSink sink;
  size_t items = 0;
  int64_t frame = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    loading->SetLoadingProgress(static_cast<float>(frame++ % 1000) / 1000.f);
    eng.Step();
    items = engine::CollectUiDrawList(eng.GetScene()).size();
    engine::UiPainter::PaintFrame(eng.GetScene(), sink);
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
              static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["logic_budget_ratio"] = ms / kLogicBudgetMs;
  state.counters["frame_budget_ratio"] = ms / kFrameBudgetMs;
  state.counters["draw_items"] = static_cast<double>(items);
}
BENCHMARK(BM_LoadingScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
