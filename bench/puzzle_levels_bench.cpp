// Level data at start-up and play-state creation, against the 16.7 ms frame: reading a level file of
// 2,000 levels, opening the shipped level files (targets: both under 5 ms, and the shipped normal file
// grown 4x and 16x costing 4x and 16x), fetching level 1,000 (target under 0.1 ms), and building 1,000
// play states with their boards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "foundation/persist/json_text.h"
#include "puzzle/model/level_file.h"

#include "../tests/puzzle/puzzle_fakes.h"
#include "bench_folder.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// 2,000 levels cycling through five shapes; the order numbers make every level's content distinct.
std::string SyntheticLevelFile() {
  const engine::Json shapes = engine::Json::parse(R"([
    {"ans":["cats","cast","sat"],"layout":[[0,0,1],[0,0,0],[3,0,0]],"w":4,"h":4,"add":["sac"],
     "ext":["act","acts","scat"],"shrt":["at","as"],"bn":1,"tips":"c***","allchars":"catsoe"},
    {"ans":["tea","eat","ate","tee"],"layout":[[0,0,1],[1,0,0],[2,0,0],[1,2,1]],"w":4,"h":3,"ext":["eta"],"bn":-1},
    {"ans":["rate","tear","rat"],"layout":[[0,0,1],[2,0,0],[0,0,0]],"w":4,"h":4,"ext":["tare"],"bn":0},
    {"ans":["lime","mile","elm"],"layout":[[0,0,1],[2,0,0],[3,0,0]],"w":4,"h":4,"allchars":"limeox"},
    {"ans":["planets","plan","net","ate"],"layout":[[0,0,1],[0,0,0],[3,0,0],[2,2,1]],"w":7,"h":4,"bn":2}
  ])");
  engine::Json file = engine::Json::object();
  for (int id = 1; id <= 2000; ++id) {
    // Level 1 takes the second shape and level 5 the first, since 5 % 5 is 0. The shape is copied,
    // so the ansfreq added below leaves the original as it was.
    engine::Json level = shapes[static_cast<size_t>(id % 5)];
    engine::Json freq = engine::Json::array();
    // One number per answer: level 7 has three answers and gets 70, 71 and 72. The shapes have at
    // most four answers, so the numbers of neighbouring levels never overlap.
    for (size_t i = 0; i < level["ans"].size(); ++i) freq.push_back(id * 10 + static_cast<int>(i));
    level["ansfreq"] = freq;
    file[std::to_string(id)] = level;
  }
  return file.dump();
}

std::string TempFolder() {
  auto dir = BenchFolder("quillmere-puzzle-bench");
  std::filesystem::create_directories(dir);
  return dir.string();
}

const std::filesystem::path kLevels = std::filesystem::path(QUILL_SOURCE_DIR) / "resources" / "levels";

// A file that can't be read becomes an empty JSON object, so the benchmarks still run. The entries
// counter of BM_OpenShippedLevelFiles shows how much was really opened.
std::string Shipped(const char* name) { return engine::fileio::ReadFile(kLevels / name).value_or("{}"); }

// Calls f once and returns its wall time in milliseconds. Locals and temporaries of the callable
// are destroyed before the clock is read again, so freeing them is part of the time.
template <class F>
double TimeMs(F&& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ReportFrames(benchmark::State& state, double totalMs) {
  const double perRun = totalMs / static_cast<double>(state.iterations());
  state.counters["ms"] = perRun;
  state.counters["frames"] = perRun / kFrameMs;
}

void BM_LoadLevelFileOf2000(benchmark::State& state) {
  engine::Engine eng;  // play states keep their history in the engine's game context
  const std::string text = SyntheticLevelFile();
  double totalMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    // The folder call is an argument here, so creating the folder is timed along with the loading.
    // The world is destroyed at the end of the loop body, after the total is taken, so its
    // teardown shows in the library's own time but not in the ms counter.
    puzzle_test::PuzzleWorld world(TempFolder(), text, "{}");
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(world.manager->puzzles.size());
  }
  ReportFrames(state, totalMs);
}
BENCHMARK(BM_LoadLevelFileOf2000)->Unit(benchmark::kMillisecond);

void BM_OpenShippedLevelFiles(benchmark::State& state) {
  const std::string normal = Shipped("level_en_1.json"), daily = Shipped("level_en_daily_challenge.json");
  double total = 0;
  size_t entries = 0;
  for (auto _ : state) {
    std::string a = normal, b = daily;  // the copy stands for the bundle read, and is not timed
    total += TimeMs([&] {
      // Open consumes its string, which is why each iteration needs fresh copies. Both files are
      // also destroyed inside the lambda, so the time covers opening and freeing them.
      std::optional<LevelFile> n = LevelFile::Open(std::move(a)), d = LevelFile::Open(std::move(b));
      entries = (n ? n->size() : 0) + (d ? d->size() : 0);
    });
  }
  ReportFrames(state, total);
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_OpenShippedLevelFiles)->Unit(benchmark::kMillisecond);

// The shipped normal file repeated `times` times under fresh keys.
std::string Grown(int times) {
  // The text has to parse, as the result is dereferenced directly below; the empty object that
  // Shipped falls back to does.
  const std::optional<engine::Json> one = JsonText::Parse(Shipped("level_en_1.json"));
  engine::Json grown = engine::Json::object();
  // The counter runs on across the copies. With 100 levels in the file, the second copy starts at
  // key 101; reusing the file's own keys would overwrite the first copy and the text would not
  // grow.
  int id = 1;
  for (int t = 0; t < times; ++t)
    for (const auto& [key, level] : one->items()) grown[std::to_string(id++)] = level;
  return grown.dump();
}

void BM_OpenGrownLevelFile(benchmark::State& state) {
  // Built once, before the loop. Even for a factor of 1 the text is parsed, renumbered and dumped
  // again, so compare the 4 and 16 runs with this one and not with the shipped file's size.
  const std::string text = Grown(static_cast<int>(state.range(0)));
  double total = 0;
  for (auto _ : state) {
    std::string copy = text;
    total += TimeMs([&] { benchmark::DoNotOptimize(LevelFile::Open(std::move(copy))); });
  }
  ReportFrames(state, total);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_OpenGrownLevelFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_FetchLevel1000(benchmark::State& state) {
  engine::Engine eng;
  engine::Log::SetOutputEnabled(false);
  auto dir = BenchFolder("quillmere-puzzle-bench");
  std::filesystem::create_directories(dir);
  puzzle_test::PuzzleWorld world(dir.string(), Shipped("level_en_1.json"), Shipped("level_en_daily_challenge.json"));
  // Set before the first fetch, with level 1,000 well inside the limit.
  world.tables.maxLevel = 2040;
  double total = 0;
  // The world is built once and asked for the same level each time, so the result is an average
  // over repeated fetches, including whatever the manager keeps between them. The ms counter stays
  // in milliseconds although the benchmark's unit is microseconds.
  for (auto _ : state) total += TimeMs([&] { benchmark::DoNotOptimize(world.manager->GetPuzzle(PuzzleType::CROSS, 1000)); });
  ReportFrames(state, total);
}
BENCHMARK(BM_FetchLevel1000)->Unit(benchmark::kMicrosecond);

void BM_Build1000PlayStates(benchmark::State& state) {
  engine::Engine eng;
  puzzle_test::PuzzleWorld world(TempFolder(), SyntheticLevelFile(), "{}");
  world.tables.maxLevel = 2000;
  world.player.level = 1000;
  double totalMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
      // Steps of 7 spread the ids over the file: i = 0, 1 and 2 give levels 1, 8 and 15, and i =
      // 286 wraps round to 3. As 7 and 2,000 share no factor, the 1,000 ids are all different, and
      // adding 1 keeps them within 1 to 2,000.
      std::unique_ptr<GamePlayData> data = GamePlayData::NormalGame(world.services, 1 + (i * 7) % 2000);
      BoardCells cells;
      BuildBoard(*data, cells.Factory());
      benchmark::DoNotOptimize(data->Answers().size());
    }
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  // One iteration builds 1,000 states, so the ms counter also reads as microseconds per state: 40
  // ms means 40 microseconds each, with freeing the state and its cells included.
  ReportFrames(state, totalMs);
}
BENCHMARK(BM_Build1000PlayStates)->Unit(benchmark::kMillisecond);

}  // namespace
