// The player record's save cost: building the whole tree (what the local loop does at most once a
// second), writing the file (with its flush to disk), and loading it at start-up. A record of a
// long-time player (about 60 KB on disk): 600 tutorial steps and section rewards, 420 purchases, 300
// decorations, a year of daily records. Reported against the 16.7 ms frame.
// Through the writer thread the frame pays only for writing the tree, in place (target under
// 0.3 ms); the end-to-end time runs until the answer is back on the main thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file_writer.h"
#include "gamedata/record/user_data.h"
#include "bench_folder.h"

namespace {

class BenchRules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 100; }
  int MaxLevelID() const override { return 1000; }
};

struct BenchRecord {
  BenchRecord() : folder(BenchFolder("record-save-bench")) {
    engine::Log::SetOutputEnabled(false);
    std::filesystem::create_directories(folder);
    engine::EngineOptions options;
    options.dataDir = folder;
    eng = std::make_unique<engine::Engine>(options);
    RecordEnvironment env;
    env.rules = &rules;
    env.deviceId = "bench";
    record = std::make_unique<UserData>(env);
    record->Init();
    UserDataMembers& m = record->Members();
    m.level = 2000;
    for (int i = 0; i < 600; ++i) m.introdatas["step" + std::to_string(i)] = i % 2 == 0;
    for (int i = 0; i < 600; ++i) m.sectionReward.push_back(i * 3);
    for (int i = 0; i < 600; ++i) m.sectionCompleteTimestamp[i] = 638000000000000000 + i;
    for (int i = 0; i < 420; ++i) m.iaps.push_back({1700000000 + i, i % 8, "receipt-" + std::to_string(i)});
    for (int i = 0; i < 60; ++i) m.packs[i] = {1700000000 + i, 1700086400 + i, static_cast<user_data_types::PackInfo::State>(i % 3)};
    for (int i = 0; i < 300; ++i) m.decorationRewrad[i] = i % 3 == 0;
    for (int i = 0; i < 9; ++i) m.itemInfos[static_cast<ItemType>(i)] = {static_cast<ItemType>(i), 40 + i, true};
    m.dailyRecords = std::string(8000, 'a');
    m.dailyTicketRecords = std::string(4000, 'b');
  }
  ~BenchRecord() {
    record.reset();
    eng.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  BenchRules rules;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<UserData> record;
};

void ReportBudget(benchmark::State& state, std::chrono::steady_clock::time_point start) {
  double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               static_cast<double>(state.iterations());
  state.counters["percent_of_16.7ms"] = 100.0 * per / 16.7e-3;
}

void BM_RecordToJSON(benchmark::State& state) {
  BenchRecord b;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(b.record->ToJSON());
  ReportBudget(state, start);
}
BENCHMARK(BM_RecordToJSON);

void BM_RecordSaveToFile(benchmark::State& state) {
  BenchRecord b;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(b.record->SaveToFile());
  ReportBudget(state, start);
}
BENCHMARK(BM_RecordSaveToFile)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The frame thread's CPU for handing a save over (the wall time too, which a loaded machine inflates).
void BM_SaveFrameThreadShare(benchmark::State& state) {
  BenchRecord b;
  engine::FileWriter& writer = b.eng->GetFileWriter();
  double seconds = 0, cpuSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    b.record->SaveToFileAsync(nullptr, nullptr);
    cpuSeconds += ThreadCpuSeconds() - cpuStart;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    writer.WaitIdle(std::chrono::seconds(5));
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  const double ms = cpuSeconds * 1000 / runs;
  state.counters["frame_cpu_ms"] = ms;
  state.counters["frame_wall_ms"] = seconds * 1000 / runs;
  state.counters["percent_of_16.7ms"] = 100.0 * ms / 16.7;
  state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(b.folder / "data")) / 1024.0;
}
BENCHMARK(BM_SaveFrameThreadShare)->Unit(benchmark::kMillisecond);

void BM_SaveEndToEnd(benchmark::State& state) {
  BenchRecord b;
  engine::FileWriter& writer = b.eng->GetFileWriter();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    bool answered = false;
    b.record->SaveToFileAsync(nullptr, [&answered](bool) { answered = true; });
    writer.WaitIdle(std::chrono::seconds(5));
    writer.DeliverResults();
    if (!answered) state.SkipWithError("no answer");
  }
  ReportBudget(state, start);
}
BENCHMARK(BM_SaveEndToEnd)->Unit(benchmark::kMillisecond);

void BM_RecordLoadFromFile(benchmark::State& state) {
  BenchRecord b;
  b.record->SaveToFile();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(b.record->LoadFromFile());
  ReportBudget(state, start);
}
BENCHMARK(BM_RecordLoadFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
