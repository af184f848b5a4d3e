/*
 * Gives each test an engine of its own on a manual clock, with a private data directory that is
 * deleted afterwards. Worker threads run in real time while the clock does not, so a hook on every
 * frame waits for background jobs and file writes before the frame goes on, which keeps results
 * repeatable. A restart replaces the engine but keeps the directory, so a test can check what
 * survives on disk. The hook belongs to one engine and must be added again for each new one.
 */
#include "support/engine_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <unistd.h>

#include "engine/assets/streaming_assets.h"
#include "engine/core/worker_jobs.h"
#include "engine/io/file_writer.h"
#include "engine/routine/scheduler.h"
#include "engine/ui/ui_dump.h"
#include "support/worker_wait.h"

namespace testing_support {

// The process id separates test processes running side by side, and the counter separates
// directories within one process. Clearing first removes leftovers of an earlier process that had
// the same id.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("quillmere-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

// The error-code form does not throw on a failed delete; an exception leaving a destructor would
// end the whole test run.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {
engine::EngineOptions Options(const std::filesystem::path& dataDir) {
  engine::EngineOptions o;
  o.manualClock = true;
  o.dataDir = dataDir;
  o.resourcesDir = QUILL_RESOURCE_DIR;
  return o;
}
}  // namespace

// Both waits share one deadline. Whatever time the jobs use is taken from the file writer's share,
// clamped at zero once the deadline has passed. If the jobs time out, the writer is not waited for
// at all.
bool AwaitWorkers(engine::Engine& engine) {
  const auto deadline = std::chrono::steady_clock::now() + kWorkerWait;
  engine::WorkerJobs& jobs = engine.GetService<engine::WorkerJobs>();
  const bool jobsDone = jobs.WaitIdle(kWorkerWait);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (jobsDone && engine.GetFileWriter().WaitIdle(std::max(left, std::chrono::milliseconds(0)))) return true;
  ADD_FAILURE() << jobs.Pending() << " worker jobs pending, file writer " << (engine.GetFileWriter().IsIdle() ? "idle" : "busy")
                << " after " << kWorkerWait.count() << " s of real time\n--- interface tree\n"
                << engine::DumpUi(engine.GetScene()) << "\n--- routines\n" << engine.Routines().Dump();
  return false;
}

void AwaitWorkersEachFrame(engine::Engine& engine) {
  engine::Engine* host = &engine;
  engine.GetService<engine::WorkerJobs>();  // made now, not inside a frame
  // One report is enough: a job that hangs would otherwise cost every later frame the whole wait.
  auto stuck = std::make_shared<bool>(false);
  // The flag is held by shared pointer because it must outlive this function and keep its value
  // from frame to frame.
  engine.AddFrameHook(engine::FramePhase::Input, [host, stuck] {
    if (!*stuck && !AwaitWorkers(*host)) *stuck = true;
  });
}

// The engine's options read the data directory, so that member must be declared, and so built,
// before the engine.
EngineTest::EngineTest() : engine_(std::make_unique<engine::Engine>(Options(dataDir_.Path()))) {
  AwaitWorkersEachFrame(*engine_);
  engine::Log::SetOutputEnabled(false);
  engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
}

// The engine goes first, while its data directory still exists and log output is still off.
EngineTest::~EngineTest() {
  engine_.reset();
  engine::Log::SetOutputEnabled(true);
}

void EngineTest::Restart() {
  // Destroys the old engine before the new one is built; assigning directly would have both alive
  // at once on the same directory.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>(Options(dataDir_.Path()));
  AwaitWorkersEachFrame(*engine_);
  engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
}

}  // namespace testing_support
