// Start-up of the real program, headless on the manual clock, from process start to GameStart, for a
// new player (empty data folder) and a returning one (a record there). The manual clock steps frames as
// fast as they are made, so no time is slept; the program itself (--until-start) reports its CPU time
// up to GameStart and the part spent in frames that only wait (the splash's second, the opening video).
// Reported beside the goals (100 ms of CPU to GameStart, no start-up frame over 100 ms): CPU time without
// those waits and the part of it spent before main (the dynamic loader), the dearest frame's CPU and the
// 95th percentile of the frames (waits included, the worst of the runs), the waits' CPU, wall time from
// fork to exit, frames to GameStart and the child's peak resident memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_program.h"

namespace {

namespace fs = std::filesystem;

constexpr double kCpuGoalMs = 100;
constexpr double kFrameGoalMs = 100;

struct Run {
  double cpuMs = 0;   // to GameStart, waits left out
  double waitMs = 0;  // in frames that only waited
  double wallMs = 0;
  double peakRssMiB = 0;
  double worstFrameMs = 0;
  double p95FrameMs = 0;
  double beforeMainMs = 0;
  long frames = -1;
  bool ok = false;
};

// Runs the program with `args` and reads its start-up line from its standard output.
Run RunProgram(const std::vector<std::string>& args) {
  Run run;
  const bench_support::ChildRun child = bench_support::RunChild(args, {}, true);
  const std::string& text = child.output;
  run.wallMs = child.wallMs;
  run.peakRssMiB = child.peakRssMiB;
  // "quillmere: GameStart at frame N, cpu X ms, waiting Y ms in W frames, worst frame Z ms, p95 frame P ms,
  // before main M ms"
  double cpu = 0;
  double waiting = 0;
  int waitFrames = 0;
  if (size_t at = text.find("GameStart at frame "); at != std::string::npos &&
      std::sscanf(text.c_str() + at,
                  "GameStart at frame %ld, cpu %lf ms, waiting %lf ms in %d frames, worst frame %lf ms, p95 frame %lf ms, "
                  "before main %lf ms",
                  &run.frames, &cpu, &waiting, &waitFrames, &run.worstFrameMs, &run.p95FrameMs, &run.beforeMainMs) == 7) {
    run.cpuMs = cpu - waiting;
    run.waitMs = waiting;
  }
  run.ok = child.ok;
  return run;
}

fs::path FreshFolder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("quill_startup_bench_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A data folder holding a player record: one run of ten game seconds lets the save loop write it.
std::optional<fs::path> ReturningPlayerFolder() {
  static std::optional<fs::path> folder;
  if (folder) return folder;
  fs::path dir = FreshFolder("returning");
  Run seed = RunProgram({QUILL_PROGRAM, "--headless", "--data-dir", dir.string(), "--frames", "640"});
  if (!seed.ok || !fs::exists(dir / "data")) return std::nullopt;
  folder = dir;
  return folder;
}

void BM_StartupToGameStart(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  std::optional<fs::path> returningDir = returning ? ReturningPlayerFolder() : std::nullopt;
  if (returning && !returningDir) {
    state.SkipWithError("no player record could be made for the returning player");
    return;
  }
  Run total;
  int runs = 0;
  for (auto _ : state) {
    fs::path dir = returning ? *returningDir : FreshFolder("new");
    Run run = RunProgram({QUILL_PROGRAM, "--headless", "--until-start", "--data-dir", dir.string()});
    if (!run.ok || run.frames < 0) {
      state.SkipWithError("the program did not reach GameStart");
      return;
    }
    state.SetIterationTime(run.wallMs / 1000);
    total.cpuMs += run.cpuMs;
    total.waitMs += run.waitMs;
    total.wallMs += run.wallMs;
    total.peakRssMiB = std::max(total.peakRssMiB, run.peakRssMiB);
    total.worstFrameMs = std::max(total.worstFrameMs, run.worstFrameMs);
    total.p95FrameMs = std::max(total.p95FrameMs, run.p95FrameMs);
    total.beforeMainMs += run.beforeMainMs;
    total.frames = run.frames;
    ++runs;
    if (!returning) fs::remove_all(dir);
  }
  const double cpuMs = total.cpuMs / runs;
  state.counters["cpu_ms"] = cpuMs;
  state.counters["cpu_vs_100ms"] = cpuMs / kCpuGoalMs;
  state.counters["before_main_ms"] = total.beforeMainMs / runs;
  state.counters["wait_cpu_ms"] = total.waitMs / runs;
  state.counters["wall_ms"] = total.wallMs / runs;
  state.counters["frames"] = static_cast<double>(total.frames);
  state.counters["peak_rss_MiB"] = total.peakRssMiB;
  state.counters["worst_frame_ms"] = total.worstFrameMs;
  state.counters["worst_vs_100ms"] = total.worstFrameMs / kFrameGoalMs;
  state.counters["p95_frame_ms"] = total.p95FrameMs;
  state.SetLabel(returning ? "returning player" : "new player");
}
BENCHMARK(BM_StartupToGameStart)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
