// A data folder whose record is a returning player at a chosen level, made by the game itself: a first
// start on the manual clock writes the record, the level is set and the record saved, and the engine
// goes. For benchmarks of the shipped screens, which then start the game again on that folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/assets/streaming_assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/worker_jobs.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_start_event.h"
#include "gamedata/record/user_data.h"
#include "runtime/game_runtime.h"

namespace bench_support {

inline std::unique_ptr<engine::Engine> StartEngine(const std::filesystem::path& folder) {
  engine::EngineOptions options;
  options.dataDir = folder;
  options.manualClock = true;
  options.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
  auto eng = std::make_unique<engine::Engine>(options);
  engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
  return eng;
}

// The game up to its title: GameStart answered and the loading overlay gone, at most 30 s of game
// time; each frame waits for the start-up's worker jobs, outside the frame.
inline VGameRuntime* StartGame(engine::Engine& eng) {
  VGameRuntime* runtime = VGameRuntime::LoadFirstScene();
  if (!runtime) return nullptr;
  bool started = false;
  auto token = VEventManager::Instance()->Listen<GameEvents::GameStart>([&started](auto&) { started = true; });
  for (int i = 0; i < 30 * 64 && !(started && !runtime->IsLoading()); ++i) {
    eng.StepFrames(1);
    eng.GetService<engine::WorkerJobs>().WaitIdle(std::chrono::seconds(10));
  }
  VEventManager::Instance()->RemoveListener(token);
  return started && !runtime->IsLoading() ? runtime : nullptr;
}

inline bool MakeReturningPlayer(const std::filesystem::path& folder, int level) {
  engine::Log::SetOutputEnabled(false);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::unique_ptr<engine::Engine> eng = StartEngine(folder);
  VGameRuntime* runtime = StartGame(*eng);
  if (!runtime) return false;
  runtime->Record()->Members().level = level;
  return runtime->Record()->SaveToFile();
}

}  // namespace bench_support
