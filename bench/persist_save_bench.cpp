// The local save loop's work on a record of about 50 KB: marked members to a JSON tree, the tree to
// text, the scramble, and the atomic replace of the file. The loop runs once a second while the record
// is dirty, so the total is compared with that 1 s period.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/json.h"
#include "foundation/persist/file_util.h"
#include "foundation/persist/json_text.h"
#include "foundation/persist/kiv_serialization.h"

namespace {

struct Purchase {
  int64_t ts = 0;
  int id = 0;
  std::string v;
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("ts", &Purchase::ts), Field("id", &Purchase::id), Field("v", &Purchase::v)};
  }
};

struct Item {
  int64_t count = 0;
  bool lock = false;
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("count", &Item::count, VSD{.key = "c"}), Field("lock", &Item::lock, VSD{.key = "ls"})};
  }
};

// Shaped like the player record: the collections that grow with play make up most of its size.
struct Record {
  int level = 0;
  std::string userName;
  std::vector<Purchase> iaps;
  std::map<int, bool> introdatas;
  std::map<int, int64_t> sectionCompleteTimestamp;
  std::vector<int> sectionReward;
  std::map<int, bool> decorationRewrad;
  std::map<std::string, Item> itemInfos;
  static auto VSDMembers() {
    using namespace KivSerialization;
    return std::tuple{Field("level", &Record::level), Field("userName", &Record::userName),
                      Field("iaps", &Record::iaps), Field("introdatas", &Record::introdatas),
                      Field("sectionCompleteTimestamp", &Record::sectionCompleteTimestamp),
                      Field("sectionReward", &Record::sectionReward),
                      Field("decorationRewrad", &Record::decorationRewrad),
                      Field("_itemInfos", &Record::itemInfos)};
  }
};

Record MakeRecord() {
  Record r;
  r.level = 1500;
  r.userName = "Player 🐠";
  for (int i = 0; i < 150; ++i) r.iaps.push_back({1700000000 + i * 3600, i % 12, "US$ 1.99"});
  for (int i = 0; i < 400; ++i) r.introdatas[i] = i % 3 != 0;
  for (int i = 0; i < 1000; ++i) r.sectionCompleteTimestamp[i] = 638400000000000000 + i * 864000000000LL;
  for (int i = 0; i < 1000; ++i) r.sectionReward.push_back(i * 3 + 3);
  for (int i = 0; i < 800; ++i) r.decorationRewrad[i * 7] = i % 2 == 0;
  for (const char* name : {"COIN", "RANDOM_HINT", "POINT_HINT", "MULTI_HINT", "SHUFFLE", "BLASTING"})
    r.itemInfos[name] = {1234, true};
  return r;
}

std::filesystem::path SaveFile() {
  return std::filesystem::temp_directory_path() / ("persist-bench-" + std::to_string(getpid()) + ".data");
}

void BM_SerializeOnly(benchmark::State& state) {
  Record r = MakeRecord();
  for (auto _ : state) {
    engine::Json data = KivSerialization::ObjectToJSON(r);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_SerializeOnly)->Unit(benchmark::kMillisecond);

void BM_SaveRecord(benchmark::State& state) {
  Record r = MakeRecord();
  // As the player record writes: into the tree it read, so foreign keys stay.
  engine::Json file = {{"data_id", "1"}, {"user_id", ""}, {"ver_map", engine::Json::object()}};
  const auto path = SaveFile();
  size_t bytes = 0;
  for (auto _ : state) {
    KivSerialization::ObjectToJSON(r, file["data"]);
    if (!VFileUtil::WriteJSON(path, file, true)) state.SkipWithError("write failed");
    bytes = std::filesystem::file_size(path);
  }
  std::filesystem::remove(path);
  state.counters["file_KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond);

}  // namespace
