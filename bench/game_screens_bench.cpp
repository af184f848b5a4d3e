// The shipped game's screens as a returning player meets them, drawn offscreen every frame by the real
// program (headless, manual clock, a screenshot at the end): the title, the crossword and the spelling
// screen of level 41, and the map. A screen's frame cost is the child's CPU time of a long run minus a
// short one, divided by the frames between, so start-up and the screenshot drop out. Each is reported
// beside a full-screen memset (1080x1920, 4 bytes a pixel) as a multiple, with the child's peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kShortRun = 200, kLongRun = 440;

struct Run {
  double cpuMs = 0;
  double peakRssMiB = 0;
  bool ok = false;
};

Run RunProgram(const std::vector<std::string>& args) {
  Run run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The program's own log lines would drown the table.
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

fs::path Folder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("quill_game_bench_" + std::to_string(getpid()) + "_" + name);
  fs::create_directories(dir);
  return dir;
}

// A data folder with a player record: ten game seconds let the save loop write it.
std::optional<fs::path> ReturningPlayer() {
  static std::optional<fs::path> folder;
  if (folder) return folder;
  fs::path dir = Folder("returning");
  Run seed = RunProgram({QUILL_PROGRAM, "--headless", "--data-dir", dir.string(), "--frames", "640"});
  if (!seed.ok || !fs::exists(dir / "data")) return std::nullopt;
  folder = dir;
  return folder;
}

double MemsetMs() {
  static double ms = [] {
    std::vector<unsigned char> screen(1080u * 1920u * 4u);
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
      std::memset(screen.data(), i & 0xff, screen.size());
      benchmark::DoNotOptimize(screen.data());
      benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRounds;
  }();
  return ms;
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
    Run r = RunProgram(args);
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
  state.counters["memset_ms"] = MemsetMs();
  state.counters["x_memset"] = ms / MemsetMs();
  state.counters["peak_rss_MiB"] = peak;
}

void BM_GameTitle(benchmark::State& state) { Screen(state, {}); }
void BM_GameCrossword41(benchmark::State& state) { Screen(state, {"--crossword", "41"}); }
void BM_GameSpelling41(benchmark::State& state) { Screen(state, {"--level", "41"}); }
void BM_GameMap(benchmark::State& state) { Screen(state, {"--map", "3"}); }
BENCHMARK(BM_GameTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GameCrossword41)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GameSpelling41)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GameMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
