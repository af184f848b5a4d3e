// What an analytics event costs the main thread: a 12-parameter LogEvent through the four providers
// (attribution, app events, event log, analytics) over the "test" stand-ins, which journal each call to
// a file, with the event-log POST started towards a loopback address; and a frame that sends 30 events.
// Reported against 1 ms.
#include <benchmark/benchmark.h>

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
    eng.GetSettings().Set("tracking", "test");
    eng.GetSettings().Set("analytics_server", "http://127.0.0.1:9/events");
    VMainThreadRunner::Init();
    VMainThreadRunner::Instance();
    VTrackingManager tracking;
    tracking.Init();
    eng.StepFrames(4);  // the analytics check answers
    KivSDK::VTrackingProviderFB::OnFacebookInited();
    double totalMs = 0;
    int n = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < perIteration; ++i) LogTwelve(tracking, n++);
      totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      state.PauseTiming();
      eng.StepFrames(1);
      state.ResumeTiming();
    }
    const double perMs = totalMs / static_cast<double>(state.iterations());
    state.counters["ms"] = perMs;
    state.counters["vs_1ms"] = perMs / kBudgetMs;
  }
  fs::remove_all(folder);
  state.SetLabel(perIteration == 1 ? "one event" : "a frame of 30 events");
}
BENCHMARK(BM_TrackingEvents)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
