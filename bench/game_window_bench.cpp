// The shipped game in a window, as a returning player meets it on a desktop without a GPU: the real
// program on its own Xvfb display, SDL's software renderer (and its OpenGL one, which Mesa rasterises on
// the CPU there), real clock at the game's 60 frames a second. A screen's cost is the program's CPU time
// of a long run minus a short one over the frames between, so start-up drops out; reported per frame, as
// cores at 60 fps, with the program's peak memory and the frame rate it kept. The display server's own
// work is not counted: it is the same for every program that shows these pixels.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_program.h"

namespace {

namespace fs = std::filesystem;
using Run = bench_support::ChildRun;

constexpr int kShortRun = 200, kLongRun = 800;

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

// An Xvfb display of one screen, for as long as this lives; it picks a free display number itself.
class VirtualDisplay {
 public:
  VirtualDisplay(const std::string& xvfb, int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      freopen("/dev/null", "w", stderr);
      const std::string fd = std::to_string(fds[1]),
                        screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buffer[16] = {};
    const ssize_t n = pid_ > 0 ? read(fds[0], buffer, sizeof buffer - 1) : 0;
    close(fds[0]);
    if (n > 0) name_ = ":" + std::string(buffer, static_cast<size_t>(n - (buffer[n - 1] == '\n' ? 1 : 0)));
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

fs::path Folder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("quill_window_bench_" + std::to_string(getpid()) + "_" + name);
  fs::create_directories(dir);
  return dir;
}

// A data folder with a player record: ten game seconds headless let the save loop write it.
std::optional<fs::path> ReturningPlayer() {
  static std::optional<fs::path> folder;
  if (folder) return folder;
  fs::path dir = Folder("returning");
  Run seed = bench_support::RunChild({QUILL_PROGRAM, "--headless", "--data-dir", dir.string(), "--frames", "640"}, {});
  if (!seed.ok || !fs::exists(dir / "data")) return std::nullopt;
  folder = dir;
  return folder;
}

void Window(benchmark::State& state, const char* driver, std::vector<std::string> screenArgs) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::optional<std::string> xvfb = FindProgram("Xvfb");
  if (!xvfb) {
    // Not a failure: a machine without the virtual display cannot run these, and says so in the table.
    for (auto _ : state) state.SetIterationTime(0);
    state.SetLabel("skipped: Xvfb is not installed (package xvfb, with xvfb-run); these need a display");
    return;
  }
  std::optional<fs::path> data = ReturningPlayer();
  if (!data) {
    state.SkipWithError("no player record could be made for the returning player");
    return;
  }
  VirtualDisplay display(*xvfb, width, height);
  if (display.Name().empty()) {
    state.SkipWithError("Xvfb did not start a display");
    return;
  }
  const std::vector<std::string> env = {"DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy",
                                        std::string("SDL_RENDER_DRIVER=") + driver};
  auto run = [&](int frames) {
    // A copy of the folder each time, so one run's saves do not change the next run's player.
    const fs::path dir = Folder("run");
    fs::remove_all(dir);
    fs::copy(*data, dir, fs::copy_options::recursive);
    std::vector<std::string> args = {QUILL_PROGRAM, "--window", std::to_string(width) + "x" + std::to_string(height),
                                     "--data-dir", dir.string(), "--frames", std::to_string(frames)};
    args.insert(args.end(), screenArgs.begin(), screenArgs.end());
    Run r = bench_support::RunChild(args, env);
    fs::remove_all(dir);
    return r;
  };
  double cpuMs = 0, wallMs = 0, peak = 0;
  int runs = 0;
  for (auto _ : state) {
    Run shortRun = run(kShortRun), longRun = run(kLongRun);
    if (!shortRun.ok || !longRun.ok) {
      state.SkipWithError("the program failed in the window");
      return;
    }
    const double perFrame = std::max(0.0, longRun.cpuMs - shortRun.cpuMs) / (kLongRun - kShortRun);
    state.SetIterationTime(perFrame / 1000);
    cpuMs += perFrame;
    wallMs += std::max(0.0, longRun.wallMs - shortRun.wallMs) / (kLongRun - kShortRun);
    peak = std::max(peak, longRun.peakRssMiB);
    ++runs;
  }
  state.counters["cpu_ms_per_frame"] = cpuMs / runs;
  state.counters["cores_at_60fps"] = cpuMs / runs * 60 / 1000;
  state.counters["fps"] = wallMs > 0 ? 1000 / (wallMs / runs) : 0;
  state.counters["peak_rss_MiB"] = peak;
}

void BM_WindowTitle(benchmark::State& state) { Window(state, "software", {}); }
void BM_WindowCrossword41(benchmark::State& state) { Window(state, "software", {"--crossword", "41"}); }
void BM_WindowSpelling41(benchmark::State& state) { Window(state, "software", {"--level", "41"}); }
void BM_WindowTitleOpenGL(benchmark::State& state) { Window(state, "opengl", {}); }
void BM_WindowCrossword41OpenGL(benchmark::State& state) { Window(state, "opengl", {"--crossword", "41"}); }

void Shapes(benchmark::internal::Benchmark* b) {
  b->Args({540, 960})->Args({1280, 800})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_WindowTitle)->Apply(Shapes);
BENCHMARK(BM_WindowCrossword41)->Apply(Shapes);
BENCHMARK(BM_WindowSpelling41)->Apply(Shapes);
BENCHMARK(BM_WindowTitleOpenGL)->Args({540, 960})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowCrossword41OpenGL)->Args({540, 960})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
