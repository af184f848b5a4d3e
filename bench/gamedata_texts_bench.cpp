// Texts and bundles against the 16.7 ms frame: localization Init on the shipped string table plus
// 10,000 translations; opening puzzle.bundle and reading both level files; one loader frame with 100
// downloads waiting (the schedule starts none while more than 2 run).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/bundle.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gamedata/assets/asset_loader.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localization_manager.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

engine::EngineOptions Options() {
  engine::EngineOptions o;
  o.resourcesDir = QUILL_RESOURCE_DIR;
  return o;
}

void Report(benchmark::State& state, double totalMs) {
  const double perRun = totalMs / static_cast<double>(state.iterations());
  state.counters["ms"] = perRun;
  state.counters["frames"] = perRun / kFrameMs;
}

template <class F>
double TimeMs(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_LocalizationInitAnd10000Translations(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  double totalMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine eng(Options());
    VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0));
    std::vector<std::string> ids;
    for (const auto& row : VTableManager::Instance().GetString().entries()) ids.push_back(row->Id);
    state.ResumeTiming();
    totalMs += TimeMs([&] {
      VLocalizationManager& l = *VLocalizationManager::Instance();
      l.Init();
      l.SetCurrentLang("EN");
      size_t length = 0;
      for (int i = 0; i < 10000; ++i) length += l.Translate(ids[static_cast<size_t>(i) % ids.size()]).size();
      benchmark::DoNotOptimize(length);
    });
  }
  Report(state, totalMs);
}
BENCHMARK(BM_LocalizationInitAnd10000Translations)->Unit(benchmark::kMillisecond);

void BM_OpenPuzzleBundleAndReadBothLevelFiles(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::path(QUILL_STREAMING_ASSETS_DIR) / "puzzle.bundle";
  double totalMs = 0;
  for (auto _ : state) {
    totalMs += TimeMs([&] {
      auto bundle = engine::Bundle::Open(file);
      size_t bytes = bundle->LoadText("level_en_1")->size() + bundle->LoadText("level_en_daily_challenge")->size();
      benchmark::DoNotOptimize(bytes);
    });
  }
  Report(state, totalMs);
}
BENCHMARK(BM_OpenPuzzleBundleAndReadBothLevelFiles)->Unit(benchmark::kMillisecond);

void BM_LoaderFrameWith100Waiting(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine eng(Options());
  KivSDK::Asset::Loader& loader = *KivSDK::Asset::Loader::Instance();
  // Three downloads that never answer (a refused address fails only in a later frame, and the
  // loader then starts more), so every timed frame sees more than 2 running and 100 waiting.
  for (int i = 0; i < 103; ++i)
    loader.Download("https://content.invalid/129/android/map_" + std::to_string(i) + ".bundle",
                    engine::Hash128::FromWords(1, 2, 3, static_cast<uint32_t>(i)), nullptr, 30, i % 7);
  eng.Step();
  double totalMs = 0;
  for (auto _ : state) {
    totalMs += TimeMs([&] { eng.Step(); });
    state.PauseTiming();
    while (loader.Pending().Size() < 100)
      loader.Download("https://content.invalid/129/android/more.bundle", engine::Hash128::FromWords(9, 9, 9, 9),
                      nullptr, 30, 3);
    state.ResumeTiming();
  }
  state.counters["waiting"] = loader.Pending().Size();
  Report(state, totalMs);
}
BENCHMARK(BM_LoaderFrameWith100Waiting)->Unit(benchmark::kMicrosecond);

}  // namespace
