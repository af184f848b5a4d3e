// Reading outside JSON: a settings file of 100,000 keys (read once at start, refused never for its
// size), and the strict reader on the same text. Both must stay linear in the number of keys.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"

namespace {

std::string ManyKeys(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i)
    text += (i ? ",\"setting." : "\"setting.") + std::to_string(i) + "\":\"value " + std::to_string(i) + "\"";
  return text + "}";
}

void BM_SettingsFileOfManyKeys(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quill-settings-bench-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << ManyKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::Settings settings;
    benchmark::DoNotOptimize(settings.LoadFile(file));
  }
  std::filesystem::remove(file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsFileOfManyKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_StrictReaderObjectOfManyKeys(benchmark::State& state) {
  const std::string text = ManyKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StrictReaderObjectOfManyKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
