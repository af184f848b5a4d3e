// What the platform facts cost the start-up: the platform utilities made over fresh native classes,
// then the install id, the language, the country, the device name, the OS version, the memory size
// and the hardware id stand-in asked once each (the first asks read the system's files; later ones
// are kept). For a returning player (the install id file is there) and a new one (it is written,
// with its flush to disk). Reported against 1 ms of the start-up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "device/desktop_native.h"
#include "device/install_id.h"
#include "device/native_instances.h"
#include "device/platform_utils.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 1;

void AskFacts(engine::Engine& eng) {
  device::ReplaceNatives(device::MakeDesktopNativeLayer(eng));
  VPlatformUtils& utils = VPlatformUtils::Instance();
  utils.SetPackageId("com.quillmere.bench");
  benchmark::DoNotOptimize(utils.GetUUID());
  benchmark::DoNotOptimize(utils.GetSystemLanguage());
  benchmark::DoNotOptimize(utils.GetCountryCode());
  benchmark::DoNotOptimize(utils.GetDeviceName());
  benchmark::DoNotOptimize(utils.GetPlatformVersion());
  benchmark::DoNotOptimize(utils.GetTotalMemory());
  benchmark::DoNotOptimize(utils.GetAndroidId());
}

void BM_PlatformFactsAtStart(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  engine::Log::SetOutputEnabled(false);
  const fs::path folder = fs::temp_directory_path() / ("quill-platform-facts-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    engine::EngineOptions options;
    options.dataDir = folder;
    engine::Engine eng(options);
    const fs::path idFile = folder / std::string(device::kInstallIdFile);
    if (returning) AskFacts(eng);  // writes the id the timed runs read
    double totalMs = 0;
    for (auto _ : state) {
      if (!returning) {
        state.PauseTiming();
        fs::remove(idFile);
        state.ResumeTiming();
      }
      const auto start = std::chrono::steady_clock::now();
      AskFacts(eng);
      totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double perMs = totalMs / static_cast<double>(state.iterations());
    state.counters["ms"] = perMs;
    state.counters["vs_1ms"] = perMs / kBudgetMs;
  }
  fs::remove_all(folder);
  state.SetLabel(returning ? "returning player" : "new player");
}
BENCHMARK(BM_PlatformFactsAtStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
