// Level data at start-up and play-state creation, against the 16.7 ms frame: reading a level file of
// 2,000 levels, and building 1,000 play states with their boards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "../tests/puzzle/puzzle_fakes.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// 2,000 levels cycling through five shapes; the order numbers make every level's content distinct.
std::string LevelFile() {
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
    engine::Json level = shapes[static_cast<size_t>(id % 5)];
    engine::Json freq = engine::Json::array();
    for (size_t i = 0; i < level["ans"].size(); ++i) freq.push_back(id * 10 + static_cast<int>(i));
    level["ansfreq"] = freq;
    file[std::to_string(id)] = level;
  }
  return file.dump();
}

std::string TempFolder() {
  auto dir = std::filesystem::temp_directory_path() / "quillmere-puzzle-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void ReportFrames(benchmark::State& state, double totalMs) {
  const double perRun = totalMs / static_cast<double>(state.iterations());
  state.counters["ms"] = perRun;
  state.counters["frames"] = perRun / kFrameMs;
}

void BM_LoadLevelFileOf2000(benchmark::State& state) {
  const std::string text = LevelFile();
  double totalMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    puzzle_test::PuzzleWorld world(TempFolder(), text, "{}");
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(world.manager->puzzles.size());
  }
  ReportFrames(state, totalMs);
}
BENCHMARK(BM_LoadLevelFileOf2000)->Unit(benchmark::kMillisecond);

void BM_Build1000PlayStates(benchmark::State& state) {
  puzzle_test::PuzzleWorld world(TempFolder(), LevelFile(), "{}");
  world.tables.maxLevel = 2000;
  world.player.level = 1000;
  double totalMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
      std::unique_ptr<GamePlayData> data = GamePlayData::NormalGame(world.services, 1 + (i * 7) % 2000);
      BoardCells cells;
      BuildBoard(*data, cells.Factory());
      benchmark::DoNotOptimize(data->Answers().size());
    }
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  ReportFrames(state, totalMs);
}
BENCHMARK(BM_Build1000PlayStates)->Unit(benchmark::kMillisecond);

}  // namespace
