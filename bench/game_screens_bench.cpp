// The shipped game's screens as a returning player meets them, drawn offscreen every frame by the real
// program (headless, manual clock, a screenshot at the end): the title, the crossword and the spelling
// screen of level 41, and the map, still and while a finger drags it to and fro. A screen's frame cost
// is the child's CPU time of a long run minus a short one, divided by the frames between, so start-up
// and the screenshot drop out. Each is reported beside a full-screen memset (1080x1920, 4 bytes a
// pixel) as a multiple, with the child's peak memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_program.h"
#include "returning_player.h"

namespace {

namespace fs = std::filesystem;
using Run = bench_support::ChildRun;

constexpr int kShortRun = 200, kLongRun = 1040;

fs::path Folder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("quill_game_bench_" + std::to_string(getpid()) + "_" + name);
  fs::create_directories(dir);
  return dir;
}

// A data folder with the record of a player at level 41.
std::optional<fs::path> ReturningPlayer() {
  static std::optional<fs::path> folder;
  if (folder) return folder;
  fs::path dir = Folder("returning");
  if (!bench_support::MakeReturningPlayer(dir, 41)) return std::nullopt;
  folder = dir;
  return folder;
}

void Screen(benchmark::State& state, std::vector<std::string> screenArgs) {
  std::optional<fs::path> data = ReturningPlayer();
  if (!data) {
    state.SkipWithError("no player record could be made for the returning player");
    return;
  }
  const fs::path shot = Folder("shots") / "frame.png";
  auto run = [&](int frames) {
    // A copy of the folder each time, so one run's saves do not change the next run's player.
    const fs::path dir = Folder("run");
    fs::remove_all(dir);
    fs::copy(*data, dir, fs::copy_options::recursive);
    std::vector<std::string> args = {QUILL_PROGRAM, "--headless", "--data-dir", dir.string(), "--frames",
                                     std::to_string(frames), "--screenshot", shot.string()};
    args.insert(args.end(), screenArgs.begin(), screenArgs.end());
    Run r = bench_support::RunChild(args);
    fs::remove_all(dir);
    return r;
  };
  double frameMs = 0, peak = 0;
  int runs = 0;
  for (auto _ : state) {
    Run shortRun = run(kShortRun), longRun = run(kLongRun);
    if (!shortRun.ok || !longRun.ok) {
      state.SkipWithError("the program failed on this screen");
      return;
    }
    const double perFrame = std::max(0.0, longRun.cpuMs - shortRun.cpuMs) / (kLongRun - kShortRun);
    state.SetIterationTime(perFrame / 1000);
    frameMs += perFrame;
    peak = std::max(peak, longRun.peakRssMiB);
    ++runs;
  }
  const double ms = frameMs / runs;
  state.counters["frame_ms"] = ms;
  state.counters["memset_ms"] = bench_support::FullScreenMemsetMs();
  state.counters["x_memset"] = ms / bench_support::FullScreenMemsetMs();
  state.counters["peak_rss_MiB"] = peak;
}

void BM_GameTitle(benchmark::State& state) { Screen(state, {}); }
void BM_GameCrossword41(benchmark::State& state) { Screen(state, {"--crossword", "41"}); }
void BM_GameSpelling41(benchmark::State& state) { Screen(state, {"--level", "41"}); }
void BM_GameMap(benchmark::State& state) { Screen(state, {"--map", "3"}); }
void BM_GameMapScrolling(benchmark::State& state) { Screen(state, {"--map", "3", "--scroll"}); }
BENCHMARK(BM_GameTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GameCrossword41)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GameSpelling41)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GameMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GameMapScrolling)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
