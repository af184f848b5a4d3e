// What an analytics event costs the main thread: a 12-parameter LogEvent through the four providers
// (attribution, app events, event log, analytics), with the "none" stand-ins and no endpoint, or with the
// "test" stand-ins (each call journalled to a file) and the event-log POST started towards a loopback
// address; and a frame that sends 30 events.
// Reported against 1 ms of the main thread's time (wall time beside it).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "foundation/core/main_thread_runner.h"
#include "platform/tracking/tracking_manager.h"
#include "platform/tracking/tracking_provider_fb.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 1;

// The main thread's own time: the HTTP client's worker and the stand-ins' threads run beside it.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void LogTwelve(VTrackingManager& tracking, int i) {
  VTrackingManager::Param& p = tracking.NewParam();
  p.Add("productId", std::string("coin_pack_1"))
      .Add("slot", std::string("shop"))
      .Add("price", 1.99)
      .Add("coin", int64_t{1200})
      .Add("coinBefore", int64_t{i})
      .Add("pageType", std::string("main"))
      .Add("hintBefore", int64_t{3})
      .Add("dHintBefore", int64_t{2})
      .Add("mHintBefore", int64_t{1})
      .Add("preBonusBefore", int64_t{0})
      .Add("blastingBefore", int64_t{4})
      .Add("first", true);
  tracking.LogEvent("iap", p);
}

void BM_TrackingEvents(benchmark::State& state) {
  const int perIteration = static_cast<int>(state.range(0));
  engine::Log::SetOutputEnabled(false);
  const fs::path folder = fs::temp_directory_path() / ("quill-tracking-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    engine::EngineOptions options;
    options.dataDir = folder;
    engine::Engine eng(options);
    const bool standIns = state.range(1) == 1;
    eng.GetSettings().Set("tracking", standIns ? "test" : "none");
    if (standIns) eng.GetSettings().Set("analytics_server", "http://127.0.0.1:9/events");
    VMainThreadRunner::Init();
    VMainThreadRunner::Instance();
    VTrackingManager tracking;
    tracking.Init();
    eng.StepFrames(4);  // the analytics check answers
    KivSDK::VTrackingProviderFB::OnFacebookInited();
    double totalMs = 0;
    double threadMs = 0;
    int n = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      const double threadStart = ThreadMs();
      for (int i = 0; i < perIteration; ++i) LogTwelve(tracking, n++);
      threadMs += ThreadMs() - threadStart;
      totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      state.PauseTiming();
      eng.StepFrames(1);
      state.ResumeTiming();
    }
    const double perMs = totalMs / static_cast<double>(state.iterations());
    const double mainMs = threadMs / static_cast<double>(state.iterations());
    state.counters["ms"] = perMs;
    state.counters["main_thread_ms"] = mainMs;
    state.counters["vs_1ms"] = mainMs / kBudgetMs;
  }
  fs::remove_all(folder);
  state.SetLabel(std::string(perIteration == 1 ? "one event" : "a frame of 30 events") +
                (state.range(1) == 1 ? ", journalling stand-ins and the event-log POST" : ", facade and providers only"));
}
BENCHMARK(BM_TrackingEvents)->ArgsProduct({{1, 30}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
