// The aquarium per frame against a 1 ms share of the frame: 1 to 100 fish over the map (spread over a
// long range, so most lie far off-screen with their trees paused) and behind a level under a touch every
// frame, as trees, depth scale and layout; the counter "us_per_fish" shows how the cost grows. And the
// map tank's rebuild on a chapter change.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "aquarium/aquarium.h"
#include "aquarium/fish_tank.h"
#include "aquarium/fish_tank_game.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "bench_folder.h"

namespace {

constexpr double kBudgetMs = 1.0;

struct TankBench {
  explicit TankBench(int count) : folder(BenchFolder("aquarium-bench")) {
    engine::Log::SetOutputEnabled(false);
    std::filesystem::create_directories(folder);
    engine::EngineOptions options;
    options.dataDir = folder;
    options.manualClock = true;
    options.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    eng = std::make_unique<engine::Engine>(options);
    VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0));
    VTableUtil::OnTableLoaded();
    RegisterAquariumComponents();
    tree = FishTank::LoadTree(FishTank::kTreeResource);
    for (int i = 0; i < count; ++i) ids.push_back(1 + i % 105);
    tank = engine::GameObject::Create("tank")->AddComponent<FishTank>();
    tank->SetTree(tree);
    tank->SetMapSide({.chapterFish = [this] { return ids; }, .halfScreenLength = [] { return 5.4f; },
                      .lastLevel = [] { return 100000; }});
    tank->Init(nullptr);
    // A long chapter: fish are spread over 20 screens.
    tank->OnUpdateRangeX({0, 216});
    eng->StepFrames(70);  // the far ones pause after 60 frames
  }
  ~TankBench() {
    eng.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> eng;
  std::shared_ptr<const engine::bt::TreeDefinition> tree;
  std::vector<int> ids;
  FishTank* tank = nullptr;
};

void Report(benchmark::State& state, int fish) {
  state.counters["us_per_fish"] =
      benchmark::Counter(static_cast<double>(fish), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["budget_ms"] = kBudgetMs;
}

void BM_MapFishFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TankBench bench(n);
  for (auto _ : state) bench.eng->StepFrames(1);
  Report(state, n);
}
BENCHMARK(BM_MapFishFrame)->Arg(1)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_LevelFishFrameUnderTouches(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TankBench bench(0);
  auto* game = engine::GameObject::Create("gameTank")->AddComponent<FishTankGame>();
  game->SetTree(bench.tree);
  game->Init();
  // The level shows n fish: a pool of that many, all on stage.
  std::vector<engine::Ref<Fish>> shown;
  game->gameObject().SetActive(true);
  for (int i = 0; i < n; ++i) {
    Fish* fish = game->LoadFish(1 + i % 105);
    if (!fish) continue;
    fish->Init(game, {0, 0, 0});
    fish->Env = Fish::EEnv::game;
    shown.emplace_back(fish);
  }
  bench.eng->StepFrames(2);
  float x = -3;
  for (auto _ : state) {
    x = x > 3 ? -3 : x + 0.1f;
    for (const engine::Ref<Fish>& f : shown)
      if (f && engine::Vector2::Distance(f->transform().Position().XY(), {x, 0}) < 1.5f) f->OnAroundClicked({x, 0, 0});
    bench.eng->StepFrames(1);
  }
  Report(state, n);
}
BENCHMARK(BM_LevelFishFrameUnderTouches)->Arg(1)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ChapterChangeRebuild(benchmark::State& state) {
  TankBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.tank->OnUpdateRangeX({0, 30});
    bench.eng->StepFrames(1);  // the old fish are freed at the end of the frame
  }
  state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_ChapterChangeRebuild)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
