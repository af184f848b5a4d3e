// Frame cost of a busy screen drawn offscreen at 1080 x 1920: 500 images (sprites, sliced panels, flat
// colour) and 200 texts, and of the demo screen, against the 16.7 ms frame budget and beside a memset of
// the same pixels (the memory floor). Targets: demo under 8 ms, busy screen under one frame. Unchanged
// text must cost no rasterisation. The offscreen target draws on the CPU; the UI-only case measures the
// engine's own share (draw list, meshes, text layout) by drawing into a renderer that only takes the
// triangles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/font.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_frame.h"
#include "triangle_sink.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct BusyScreen {
  BusyScreen() : engine(Options()), target(1080, 1920) {
    engine::Log::SetOutputEnabled(false);
    engine::Screen::Get().SetSize(1080, 1920);
    auto& root = engine::RectTransform::CreateObject("Canvas");
    root.gameObject().AddComponent<engine::Canvas>();
    const char* sprites[] = {"Demo/Sprites/star", "Demo/Sprites/panel", "Demo/Sprites/button", ""};
    for (int i = 0; i < 500; ++i) {
      auto& r = engine::RectTransform::CreateObject("Image" + std::to_string(i), &root.gameObject());
      r.SetAnchoredPosition({-480.f + (i % 20) * 50.f, -900.f + (i / 20) * 72.f});
      r.SetSizeDelta({90, 90});
      auto* image = r.gameObject().AddComponent<engine::Image>();
      image->SetSprite(std::string_view(sprites[i % 4]));
      if (i % 4 == 1) image->SetType(engine::Image::Type::Sliced);
      image->SetColor(engine::Color{1, 1, 1, i % 5 == 0 ? 0.6f : 1.f});
    }
    for (int i = 0; i < 200; ++i) {
      auto& r = engine::RectTransform::CreateObject("Text" + std::to_string(i), &root.gameObject());
      r.SetAnchoredPosition({-400.f + (i % 5) * 200.f, -900.f + (i / 5) * 45.f});
      r.SetSizeDelta({200, 45});
      auto* text = r.gameObject().AddComponent<engine::Text>();
      text->SetText("Level " + std::to_string(i + 1));
      text->SetFontSize(30);
      texts.push_back(text);
    }
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    return o;
  }
  // The engine's own frame draws: layout, then the draw phase paints the frame's draw list.
  void Frame() {
    engine::UiFrame::Get().SetTarget(&target);
    engine.Step();
  }
  void UiOnlyFrame() {
    engine::UiFrame::Get().SetTarget(&sink);
    engine.Step();
  }

  engine::Engine engine;
  engine::OffscreenRenderer target;
  TriangleSink sink;
  std::vector<engine::Text*> texts;
};

void Report(benchmark::State& state, double seconds, int64_t rasterised) {
  double ms = seconds * 1000 / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["budget_ratio"] = ms / kFrameBudgetMs;
  state.counters["runs_rasterised_per_frame"] = static_cast<double>(rasterised) / state.iterations();
}

void BM_BusyScreenFrame(benchmark::State& state) {
  BusyScreen screen;
  screen.Frame();  // uploads and first rasterisation
  auto font = engine::Fonts::Get().Default();
  int64_t before = font->RasterisedRunCount();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) screen.Frame();
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
         font->RasterisedRunCount() - before);
}
BENCHMARK(BM_BusyScreenFrame)->Unit(benchmark::kMillisecond);

// One counter changes every frame (a score counting up): one new run per frame, the rest cached.
void BM_BusyScreenWithCountingText(benchmark::State& state) {
  BusyScreen screen;
  screen.Frame();
  auto font = engine::Fonts::Get().Default();
  int64_t before = font->RasterisedRunCount();
  int n = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    screen.texts[0]->SetText("Score " + std::to_string(n++));
    screen.Frame();
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
         font->RasterisedRunCount() - before);
}
BENCHMARK(BM_BusyScreenWithCountingText)->Unit(benchmark::kMillisecond);

void BM_BusyScreenUiOnly(benchmark::State& state) {
  BusyScreen screen;
  screen.UiOnlyFrame();
  auto font = engine::Fonts::Get().Default();
  int64_t before = font->RasterisedRunCount();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) screen.UiOnlyFrame();
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
         font->RasterisedRunCount() - before);
  state.counters["draw_calls_per_frame"] =
      static_cast<double>(screen.sink.Stats().drawCalls) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_BusyScreenUiOnly)->Unit(benchmark::kMillisecond);

// The pointer moves every frame (a finger sliding over the screen): the move's raycast and the painter
// share the frame's one draw list.
void BM_BusyScreenUiOnlyWithPointerMoves(benchmark::State& state) {
  BusyScreen screen;
  screen.UiOnlyFrame();
  int n = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine::Input::Get().QueuePointerMove({static_cast<float>(100 + n % 800), static_cast<float>(300 + n % 1200)});
    ++n;
    screen.UiOnlyFrame();
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0);
  state.counters["draw_lists_per_frame"] =
      static_cast<double>(engine::UiFrame::Get().BuildCount()) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_BusyScreenUiOnlyWithPointerMoves)->Unit(benchmark::kMillisecond);

// The frame with nothing drawn: what layout and the draw list cost when nothing on screen changes
// (nothing should be laid out or collected again), and when one text changes every frame.
void BM_BusyScreenLayoutAndList(benchmark::State& state) {
  BusyScreen screen;
  engine::UiFrame::Get().SetTarget(nullptr);
  screen.engine.Step();
  const int64_t lists = engine::UiFrame::Get().BuildCount();
  const bool counting = state.range(0) != 0;
  int n = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (counting) screen.texts[0]->SetText("Score " + std::to_string(n++));
    screen.engine.Step();
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0);
  state.counters["draw_lists_per_frame"] =
      static_cast<double>(engine::UiFrame::Get().BuildCount() - lists) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyScreenLayoutAndList)->ArgName("text_changes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FullScreenMemset(benchmark::State& state) {
  std::vector<uint32_t> pixels(1080 * 1920);
  int value = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::memset(pixels.data(), ++value & 0xff, pixels.size() * 4);
    benchmark::DoNotOptimize(pixels.data());
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0);
}
BENCHMARK(BM_FullScreenMemset)->Unit(benchmark::kMillisecond);

void BM_DemoFrame(benchmark::State& state) {
  engine::Engine engine(BusyScreen::Options());
  engine::Log::SetOutputEnabled(false);
  engine::Screen::Get().SetSize(1080, 1920);
  engine::OffscreenRenderer target(1080, 1920);
  if (!engine.GetResources().Instantiate("Demo/Engine_Demo")) state.SkipWithError("no demo screen");
  engine::UiFrame::Get().SetTarget(&target);
  engine.Step();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step();
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0);
  engine::UiFrame::Get().SetTarget(nullptr);
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
