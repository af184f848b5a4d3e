// Frame cost of the widgets against the 16.7 ms frame (their logic should stay under 1 ms): the widget
// gallery (logic alone, the engine's drawing work alone, and drawn offscreen), 50 waiting countdown
// buttons, a page-turn frame, a 1,000-row list scrolling, and, apart, the CPU blur of a whole
// 1080 x 1920 frame at half size with 3 rounds, which serves only the debug blur panel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/offscreen/render_texture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/world/frame_renderer.h"
#include "ui/widgets/book.h"
#include "ui/widgets/gaussian_filter.h"
#include "ui/widgets/scroll_rect_loop.h"
#include "ui/widgets/timer_button.h"
#include "ui/widgets/widget_gallery.h"

#include "triangle_sink.h"

namespace {

// Each benchmark builds a Scene and gives Measure a callback that makes one frame; what the
// callback contains decides what is measured. Engine.Step alone gives the logic, RenderFrame into
// a TriangleSink adds the engine's drawing work, and RenderFrame into an OffscreenRenderer adds
// the rasterising. BookScene extends Scene with a book held in mid-drag, while the blur benchmark
// calls its filter without stepping the engine. Measure reports the mean frame time and its share
// of this budget.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

engine::EngineOptions Options() {
  engine::EngineOptions o;
  o.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
  return o;
}

struct Scene {
  Scene() : engine(Options()) {
    engine::Log::SetOutputEnabled(false);
    engine::Screen::Get().SetSize(1080, 1920);
  }
  // Makes a new root at each call, so a benchmark calls it once and hangs its objects under the
  // result.
  engine::RectTransform& Canvas() {
    auto& root = engine::RectTransform::CreateObject("Canvas");
    root.gameObject().AddComponent<engine::Canvas>();
    return root;
  }
  engine::Engine engine;
};

// The callback runs once more than the library counts, so any state it advances, such as the
// list's scroll position, is already one step on when timing begins. A mean of 2 ms gives a
// budget_ratio of 0.12.
void Measure(benchmark::State& state, const std::function<void()>& frame) {
  frame();  // first frame: uploads, layouts
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
              static_cast<double>(state.iterations());
  state.counters["frame_ms"] = ms;
  state.counters["budget_ratio"] = ms / kFrameBudgetMs;
}

void BM_GalleryLogic(benchmark::State& state) {
  Scene s;
  widgets::BuildWidgetGallery();
  Measure(state, [&] { s.engine.Step(); });
}
BENCHMARK(BM_GalleryLogic)->Unit(benchmark::kMillisecond);

// What the engine hands a backend (draw list, meshes, offscreen cameras' software targets), without
// rasterising the main frame.
void BM_GalleryEngineDrawing(benchmark::State& state) {
  Scene s;
  widgets::BuildWidgetGallery();
  // The sink reports 1080 x 1920, the size of the offscreen target in the next benchmark, so both
  // are handed a frame of the same size.
  TriangleSink sink;
  Measure(state, [&] {
    s.engine.Step();
    engine::FrameRenderer::RenderFrame(s.engine.GetScene(), sink);
  });
}
BENCHMARK(BM_GalleryEngineDrawing)->Unit(benchmark::kMillisecond);

void BM_GalleryDrawnOffscreen(benchmark::State& state) {
  Scene s;
  widgets::BuildWidgetGallery();
  // Built outside the callback, so that creating the target is not counted in the frames.
  engine::OffscreenRenderer target(1080, 1920);
  Measure(state, [&] {
    s.engine.Step();
    engine::FrameRenderer::RenderFrame(s.engine.GetScene(), target);
  });
}
BENCHMARK(BM_GalleryDrawnOffscreen)->Unit(benchmark::kMillisecond);

void BM_FiftyWaitingCountdownButtons(benchmark::State& state) {
  Scene s;
  engine::RectTransform& root = s.Canvas();
  for (int i = 0; i < 50; ++i) {
    auto& r = engine::RectTransform::CreateObject("Timer", &root.gameObject());
    auto* text = engine::RectTransform::CreateObject("Text", &r.gameObject()).gameObject().AddComponent<engine::Text>();
    auto* timer = r.gameObject().AddComponent<TimerButton>();
    timer->txtTimer = text;
    // The ends lie 61 seconds apart, from 3600 to 6589, so the buttons have different times left
    // and all of them are still waiting during the first hour of game time.
    double end = 3600 + i * 61;
    // The callback copies end, because the variable is gone once this pass of the loop finishes.
    timer->Init([end] { return static_cast<float>(end - engine::Time::GameTime()); }, nullptr, nullptr, nullptr);
  }
  Measure(state, [&] { s.engine.Step(); });
}
BENCHMARK(BM_FiftyWaitingCountdownButtons)->Unit(benchmark::kMillisecond);

struct BookScene : Scene {
  BookScene() {
    engine::RectTransform& root = Canvas();
    auto& holder = engine::RectTransform::CreateObject("Book", &root.gameObject());
    holder.SetSizeDelta({800, 500});
    // The holder stays inactive until the panel, pages and sprites are all assigned, so the book
    // does not become active half wired.
    holder.gameObject().SetActive(false);
    auto& panel = engine::RectTransform::CreateObject("Panel", &holder.gameObject());
    panel.SetSizeDelta({800, 500});
    book = holder.gameObject().AddComponent<Book>();
    book->BookPanel = &panel;
    // Both anchors sit on one point and the pivot is the lower left corner, so each page is 400 x
    // 500, half the panel's width. An anchor x of 0 starts it at the panel's left edge, 0.5 at the
    // middle, 400 units in. With mask set, the page clips its children without showing its own
    // graphic.
    auto page = [&](const char* name, engine::Vector2 anchor, bool mask) {
      auto& r = engine::RectTransform::CreateObject(name, &panel.gameObject());
      r.SetAnchorMin(anchor);
      r.SetAnchorMax(anchor);
      r.SetPivot({0, 0});
      r.SetSizeDelta({400, 500});
      auto* image = r.gameObject().AddComponent<engine::Image>();
      if (mask) r.gameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
      return image;
    };
    book->LeftNext = page("LeftNext", {0, 0}, false);
    book->RightNext = page("RightNext", {0.5f, 0}, false);
    book->NextPageClip = page("NextPageClip", {0.5f, 0}, true);
    book->ClippingPlane = page("ClippingPlane", {0.5f, 0}, true);
    book->Left = page("Left", {0.5f, 0}, false);
    book->Right = page("Right", {0.5f, 0}, false);
    auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(160, 200, 0xFFE0F0FF));
    for (int i = 0; i < 4; ++i) book->bookPages.push_back(sprite);
    book->background = sprite;
    holder.gameObject().SetActive(true);
    // One step with the holder active comes before the drag, which starts at x 350, the same value
    // the field x starts from.
    engine.Step();
    book->DragRightPageToPoint({350, -200});
  }
  // Moves the drag point 7 units left per call, from 350 down to -357, then jumps back to 350, a
  // cycle of 102 calls. The sine keeps y between -240 and -160, so the page's tilt changes as
  // well. The drag is not released, so each measured frame is one of a page in mid-turn.
  void Turn() {
    x = x < -350 ? 350 : x - 7;
    book->UpdateBookRTLToPoint({x, -200 + 40 * std::sin(x / 100)});
  }
  Book* book = nullptr;
  float x = 350;
};

void BM_PageTurnLogic(benchmark::State& state) {
  BookScene s;
  Measure(state, [&] {
    s.Turn();
    s.engine.Step();
  });
}
BENCHMARK(BM_PageTurnLogic)->Unit(benchmark::kMillisecond);

void BM_PageTurnDrawnOffscreen(benchmark::State& state) {
  BookScene s;
  engine::OffscreenRenderer target(1080, 1920);
  Measure(state, [&] {
    s.Turn();
    s.engine.Step();
    engine::FrameRenderer::RenderFrame(s.engine.GetScene(), target);
  });
}
BENCHMARK(BM_PageTurnDrawnOffscreen)->Unit(benchmark::kMillisecond);

void BM_ThousandRowListScrolling(benchmark::State& state) {
  Scene s;
  engine::RectTransform& root = s.Canvas();
  auto& view = engine::RectTransform::CreateObject("List", &root.gameObject());
  view.SetSizeDelta({600, 1200});
  auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  auto& content = engine::RectTransform::CreateObject("Content", &view.gameObject());
  scroll->SetContent(&content);
  auto& row = engine::RectTransform::CreateObject("Row", &content.gameObject());
  row.SetSizeDelta({600, 90});
  row.gameObject().AddComponent<engine::Text>();
  auto* list = view.gameObject().AddComponent<VScrollRectLoop>();
  // The callback writes the text from ItemIndex each time, since the holder it receives is not
  // tied to one item.
  list->Init(1000, &row, nullptr, [](VItemViewsHolder& h) {
    h.root->GetComponent<engine::Text>()->SetText("Row " + std::to_string(h.ItemIndex));
  });
  float y = 0;
  Measure(state, [&] {
    // With rows 90 high, the 1,000 items span 90,000 units. The position peaks at 80,031 before it
    // returns to 0, so the 1,200-high view stays inside the list.
    y = y > 80000 ? 0 : y + 37;  // about two rows a frame
    content.SetAnchoredPosition({0, y});
    s.engine.Step();
  });
  // Shows beside the frame time how many row holders were created for the 1,000 items.
  state.counters["holders"] = list->adapter->CreatedHolderCount();
}
BENCHMARK(BM_ThousandRowListScrolling)->Unit(benchmark::kMillisecond);

void BM_CpuBlurOfAWholeFrame(benchmark::State& state) {
  Scene s;
  engine::RenderTexture source(1080, 1920), destination(1080, 1920);
  std::vector<uint32_t> pixels(1080 * 1920);
  // The OR forces the top byte of each pixel to FF, and the multiplication makes neighbouring
  // pixels differ. The pattern depends only on the index, so each run blurs the same image.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
  source.Write(std::move(pixels));
  Gaussian::GaussianFilter blur;
  blur.lod = 1;
  blur.nIterations = 3;
  Measure(state, [&] { blur.OnRenderImage(source, destination); });
}
BENCHMARK(BM_CpuBlurOfAWholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
