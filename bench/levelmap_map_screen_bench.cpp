// The map screen: a frame of "Main_Map_Dialog" over chapter 35 (every group point and decoration) while
// a finger scrolls it, as logic and layout against the 16.7 ms frame (the aim is under 1 ms); and the
// return to the map over three groups and a chest (levels 4-12 and chest 100012, on the whole game),
// as main-thread CPU per frame and in all. The return's fixed waits (curtain, clips, delays) cost
// game time on the manual clock, not CPU, so they are out of the figures; the reward is collected
// as soon as it takes touches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

#include "daily/reward/main_reward_dialog.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_start_event.h"
#include "runtime/game_runtime.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_level_map_screen.h"
#include "levelmap/flow/game_logic.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_map_manager.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "ui/stack/ui_manager.h"
#include "bench_folder.h"

namespace {

constexpr double kFrameMs = 16.7;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::unique_ptr<engine::Engine> HeadlessEngine(const std::filesystem::path& folder) {
  engine::Log::SetOutputEnabled(false);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::EngineOptions options;
  options.dataDir = folder;
  options.manualClock = true;
  options.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
  auto eng = std::make_unique<engine::Engine>(options);
  engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
  return eng;
}

// Frames until `done`, giving the bundle's worker thread real time too.
bool StepUntil(engine::Engine& eng, const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames && !done(); ++i) {
    eng.StepFrames(1);
    if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

void BM_MapScreenScrollFrame(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder("map-screen-bench");
  std::unique_ptr<engine::Engine> eng = HeadlessEngine(folder);
  if (!levelmap::StartMapScreen(35)) return state.SkipWithError("the map screen did not open");
  auto ready = [] {
    auto* screen = dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop());
    return LevelMapManager::Instance()->LoadComplete() && screen && screen->GetTouchEnabled();
  };
  if (!StepUntil(*eng, ready, 4000)) return state.SkipWithError("the map did not load");
  eng->StepFrames(8);
  engine::Input& input = engine::Input::Get();
  int frame = 0;
  float x = 540;
  for (auto _ : state) {
    // 20 frames of a drag to the left, then 40 of coasting and springing back, over and over.
    const int phase = frame++ % 60;
    if (phase == 0) input.QueuePointerDown({x = 900, 960});
    else if (phase < 20) input.QueuePointerMove({x -= 30, 960});
    else if (phase == 20) input.QueuePointerUp({x, 960});
    eng->StepFrames(1);
  }
  state.counters["frame_time"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel("chapter 35 with every decoration, map screen over it, drag and coast, logic + layout");
  eng.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MapScreenScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_ReturnOverThreeGroupsAndAChest(benchmark::State& state) {
  double cpuTotal = 0, cpuWorst = 0, gameSeconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path folder = BenchFolder("map-return-bench");
    std::unique_ptr<engine::Engine> eng = HeadlessEngine(folder);
    VGameRuntime* runtime = VGameRuntime::LoadFirstScene();
    bool started = false;
    auto token = VEventManager::Instance()->Listen<GameEvents::GameStart>([&started](auto&) { started = true; });
    if (!runtime || !StepUntil(*eng, [&] { return started && !runtime->IsLoading(); }, 64 * 60)) {
      state.ResumeTiming();
      return state.SkipWithError("the game did not start");
    }
    // The map last showed level 4; the player has cleared up to 12 and the chest of section 1 waits.
    runtime->Record()->Members().level = 13;
    LevelMapLogic::Instance()->SyncLevelData(4, false);
    VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(13, true, "Game_Clear_Dialog"));
    state.ResumeTiming();

    const double gameStart = engine::Time::GameTime();
    bool done = false;
    for (int i = 0; i < 64 * 60 && !done; ++i) {
      const double before = ThreadCpuMs();
      eng->StepFrames(1);
      const double spent = ThreadCpuMs() - before;
      cpuTotal += spent;
      cpuWorst = std::max(cpuWorst, spent);
      ++frames;
      VGameDialogBase* top = VUIManager::Instance()->GetTop();
      if (auto* reward = dynamic_cast<MainRewardDialog*>(top); reward && !reward->Collected() && reward->GetTouchEnabled())
        reward->OnClose();
      done = !VGameLogic::Instance()->IsSwitchingToLevelMap() && dynamic_cast<MainPreGameDialog*>(top);
      // The chapter bundle opens on a worker thread: real time for it, outside the main thread's CPU.
      if (!done && i % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    gameSeconds += engine::Time::GameTime() - gameStart;
    state.PauseTiming();
    VEventManager::Instance()->RemoveListener(token);
    eng.reset();
    std::filesystem::remove_all(folder);
    if (!done) {
      state.ResumeTiming();
      return state.SkipWithError("the return did not reach the pre-level dialog");
    }
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["cpu_ms_in_all"] = cpuTotal / runs;
  state.counters["cpu_ms_per_frame"] = frames ? cpuTotal / static_cast<double>(frames) : 0;
  state.counters["cpu_ms_worst_frame"] = cpuWorst;
  state.counters["worst_frame_share_of_16.7ms"] = cpuWorst / kFrameMs;
  state.counters["frames"] = static_cast<double>(frames) / runs;
  state.counters["game_seconds"] = gameSeconds / runs;
  state.SetLabel("groups 4-6, 7-9, 10-12 and chest 100012, to the pre-level dialog of 13-15");
}
BENCHMARK(BM_ReturnOverThreeGroupsAndAChest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
