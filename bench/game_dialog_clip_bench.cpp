// A real dialog opening on a real screen: the settings dialog over the title of a returning player at
// level 41, the whole game drawn offscreen at 1080x1920 every frame. Each opening clip (from the push
// to the stack's push-finished notice) is timed frame by frame as the main thread's CPU, and the
// figures are the 95th percentile and the worst of those frames against the 16.7 ms of a 60 Hz frame,
// each also as a multiple of a full-screen memset. The dialog is opened several times, each after
// the last one's bakes have aged out of the cache, so every opening draws as the first one does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "child_program.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_frame.h"
#include "gamedata/service_events.h"
#include "returning_player.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"

namespace {

namespace fs = std::filesystem;
using bench_support::MakeReturningPlayer;
using bench_support::StartEngine;
using bench_support::StartGame;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kOpenings = 4;
constexpr double kFrameMs = 16.7;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

void BM_SettingsDialogOpeningOverTitle(benchmark::State& state) {
  const fs::path folder = BenchFolder("quill-dialog-clip-bench");
  if (!MakeReturningPlayer(folder, 41)) return state.SkipWithError("no returning player could be made");
  std::unique_ptr<engine::Engine> eng = StartEngine(folder);
  engine::OffscreenRenderer offscreen(kWidth, kHeight);
  engine::UiFrame::Get().SetTarget(&offscreen);
  if (!StartGame(*eng)) {
    engine::UiFrame::Get().SetTarget(nullptr);
    return state.SkipWithError("the game did not reach its title");
  }
  // The title's own opening settles before the dialog comes.
  eng->StepSeconds(3);

  const std::string name = "Main_Settings_Dialog";
  bool shown = false;
  auto token = VEventManager::Instance()->Listen<VUIEvents::DialogPushFinish>(
      [&](VUIEvents::DialogPushFinish& e) { shown = shown || e.dialogName == name; });
  std::vector<double> frames;
  const int64_t bakesBefore = offscreen.Baked().BakesMade();
  bool failed = false;
  for (auto _ : state) {
    for (int opening = 0; opening < kOpenings && !failed; ++opening) {
      shown = false;
      VEventManager::Instance()->Send(GameEvents::ShowSetting::Create());
      for (int i = 0; i < 10 * 64 && !shown; ++i) {
        const double before = ThreadCpuMs();
        eng->StepFrames(1);
        frames.push_back(ThreadCpuMs() - before);
      }
      VGameDialogBase* top = VUIManager::Instance()->GetTop();
      if (!shown || !top || top->DialogName() != name) {
        failed = true;
        break;
      }
      top->OnClose();
      // Long enough for the closed dialog's bakes to leave the cache.
      eng->StepSeconds(3);
    }
  }
  VEventManager::Instance()->RemoveListener(token);
  const int64_t bakes = offscreen.Baked().BakesMade() - bakesBefore;
  engine::UiFrame::Get().SetTarget(nullptr);
  eng.reset();
  fs::remove_all(folder);
  if (failed) return state.SkipWithError("the settings dialog did not finish opening");

  const double memset = bench_support::FullScreenMemsetMs();
  const double p95 = Percentile(frames, 0.95), worst = Percentile(frames, 1.0);
  const double openings = static_cast<double>(state.iterations()) * kOpenings;
  state.counters["p95_ms"] = p95;
  state.counters["worst_ms"] = worst;
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p95_share_of_16.7ms"] = p95 / kFrameMs;
  state.counters["memset_ms"] = memset;
  state.counters["p95_x_memset"] = p95 / memset;
  state.counters["worst_x_memset"] = worst / memset;
  state.counters["frames_per_opening"] = static_cast<double>(frames.size()) / openings;
  state.counters["bakes_per_opening"] = static_cast<double>(bakes) / openings;
  state.SetLabel("settings dialog over the title, level 41, offscreen 1080x1920");
}
BENCHMARK(BM_SettingsDialogOpeningOverTitle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
