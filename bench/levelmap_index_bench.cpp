// The journey's start-up index build from the shipped tables (35 chapters, 2,040 levels), and the
// group states of a 72-level chapter as the map reads them on a refresh; both against a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "bench_folder.h"

namespace {

// The counter name in ReportFrameShare spells this number out, so the two must change together.
constexpr double kFrameMs = 16.7;

// The engine, the loaded tables and a player record that the map logic works on. The engine is set
// up before the tables are loaded, and OnTableLoaded runs only after that; the shared context must
// have its record before Build is called.
struct ShippedJourney {
  ShippedJourney() : folder(BenchFolder("levelmap-index-bench")) {
    engine::Log::SetOutputEnabled(false);
    std::filesystem::create_directories(folder);
    engine::EngineOptions options;
    options.dataDir = folder;
    options.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    eng = std::make_unique<engine::Engine>(options);
    VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0));
    VTableUtil::OnTableLoaded();
    record = std::make_unique<UserData>();
    record->Init();
    record->Members().level = 800;  // in chapter 12, which holds 72 levels
    // The context receives a bare pointer, while this struct keeps ownership.
    LevelMapContext::Instance()->record = record.get();
  }
  ~ShippedJourney() {
    // The engine goes first, and with it the scene that holds the map logic, while the record the
    // context points to still exists.
    eng.reset();
    record.reset();
    std::filesystem::remove_all(folder);
  }
  LevelMapLogic* Build() { return engine::GameObject::Create("LevelMapLogic")->AddComponent<LevelMapLogic>(); }

  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<UserData> record;
};

void ReportFrameShare(benchmark::State& state, double seconds) {
  // The mean time of one pass as a share of a frame: 0.0167 s over 10 passes is 1.67 ms each, or
  // 10 percent.
  state.counters["percent_of_16.7ms"] = 100.0 * seconds / static_cast<double>(state.iterations()) / (kFrameMs / 1000.0);
}

void BM_IndexBuildFromShippedTables(benchmark::State& state) {
  ShippedJourney journey;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    LevelMapLogic* logic = journey.Build();
    // The clock stops before the chapters are read, so only creating the object and adding its
    // component is counted.
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(logic->Chapters().size());
    state.PauseTiming();
    engine::Destroy(logic->SceneObject());
    // A frame is run, untimed, after the destroy request, so that the old logic is cleared away
    // before the next pass builds another.
    journey.eng->StepFrames(1);
    state.ResumeTiming();
  }
  ReportFrameShare(state, seconds);
}
BENCHMARK(BM_IndexBuildFromShippedTables)->Unit(benchmark::kMillisecond);

void BM_GroupStatesOfA72LevelChapter(benchmark::State& state) {
  ShippedJourney journey;
  LevelMapLogic* logic = journey.Build();
  // Level 800 is also the record's current level, so this is the chapter the player stands in.
  ChapterInfo* chapter = logic->GetChapInfoByLvId(800);
  int groups = 0;
  // One clock reading spans the whole loop, since a single pass is short enough for a reading per
  // pass to distort it.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Reset on each pass, so the counter gives the groups of one chapter, not a sum over all
    // passes.
    groups = 0;
    for (const auto& group : chapter->GetGroupInfos()) {
      benchmark::DoNotOptimize(group->State());
      ++groups;
    }
  }
  ReportFrameShare(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  state.counters["groups"] = groups;
  state.counters["levels"] = static_cast<double>(chapter->GetLevelInfos().size());
}
BENCHMARK(BM_GroupStatesOfA72LevelChapter)->Unit(benchmark::kMicrosecond);

}  // namespace
