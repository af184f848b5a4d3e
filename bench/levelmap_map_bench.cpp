// The chapter map: a frame of dragging and coasting over the largest chapter (35: 31 points, every
// decoration, the far layer) as logic and layout, against the 16.7 ms frame; and a chapter load from
// its bundle: total time, the worst frame on the way and the texture memory the map then holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "engine/assets/streaming_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/world/world_renderers.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_preview.h"
#include "bench_folder.h"

namespace {

constexpr double kFrameMs = 16.7;

struct MapBench {
  explicit MapBench(int chapter) : folder(BenchFolder("levelmap-map-bench")) {
    engine::Log::SetOutputEnabled(false);
    std::filesystem::create_directories(folder);
    engine::EngineOptions options;
    options.dataDir = folder;
    options.manualClock = true;
    options.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    eng = std::make_unique<engine::Engine>(options);
    engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
    ok = levelmap::StartMapPreview(chapter);
    manager = LevelMapManager::Instance();
    // The bundle opens on a worker thread: give it real time as well as frames.
    for (int i = 0; i < 2000 && ok && !manager->LoadComplete(); ++i) {
      eng->StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ok = ok && manager->LoadComplete();
    eng->StepFrames(2);
  }
  ~MapBench() {
    eng.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> eng;
  LevelMapManager* manager = nullptr;
  bool ok = false;
};

engine::PointerEventData At(float x) {
  engine::PointerEventData d;
  d.position = {x, 960};
  return d;
}

void BM_MapDragAndCoastFrame(benchmark::State& state) {
  MapBench bench(35);
  if (!bench.ok) return state.SkipWithError("the map did not load");
  LevelMapManager* m = bench.manager;
  int frame = 0;
  float x = 540;
  for (auto _ : state) {
    // 20 frames of a drag to the left, then 40 of coasting and springing back, over and over.
    const int phase = frame++ % 60;
    if (phase == 0) m->TouchBegan(At(x = 900));
    if (phase < 20) m->TouchMoved(At(x -= 30));
    if (phase == 20) m->TouchEnded(At(x));
    bench.eng->StepFrames(1);
  }
  state.counters["frame_time"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel("chapter 35, drag and coast, logic + layout");
}
BENCHMARK(BM_MapDragAndCoastFrame)->Unit(benchmark::kMicrosecond);

void BM_ChapterLoad(benchmark::State& state) {
  MapBench bench(34);
  if (!bench.ok) return state.SkipWithError("the map did not load");
  LevelMapManager* m = bench.manager;
  double worst = 0, total = 0;
  int64_t textureBytes = 0;
  int flip = 0;
  for (auto _ : state) {
    ChapterInfo* chapter = LevelMapLogic::Instance()->GetChapInfoByChapId(flip++ % 2 ? 34 : 35);
    bool done = false;
    auto start = std::chrono::steady_clock::now();
    m->SetChapter(chapter, [&done] { done = true; }, nullptr);
    // Frames as the window would run them: one every 16.7 ms of real time at most.
    for (int i = 0; i < 2000 && !done; ++i) {
      auto f = std::chrono::steady_clock::now();
      bench.eng->StepFrames(1);
      const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f).count();
      worst = std::max(worst, spent);
      if (!done && spent < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::set<const engine::Texture*> seen;
    textureBytes = 0;
    if (engine::GameObject* c = m->Map()->Chapter())
      for (engine::SpriteRenderer* r : c->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (r->GetSprite() && r->GetSprite()->texture && seen.insert(r->GetSprite()->texture.get()).second)
          textureBytes += int64_t{4} * r->GetSprite()->texture->Width() * r->GetSprite()->texture->Height();
  }
  state.counters["load_ms"] = total / static_cast<double>(state.iterations());
  state.counters["worst_frame_ms"] = worst;
  state.counters["texture_MiB"] = static_cast<double>(textureBytes) / (1 << 20);
  state.counters["worst_frame_share_of_16.7ms"] = worst / kFrameMs;
}
BENCHMARK(BM_ChapterLoad)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
