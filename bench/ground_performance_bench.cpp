// The three costs that grow with the game, in one run, against the 16.7 ms frame: drawing the demo
// screen and a busy screen (500 images + 200 texts) offscreen at 1080 x 1920, beside a memset of the same
// pixels (the memory floor; targets: demo < 8 ms, busy < one frame); opening the shipped
// level files and fetching one level (also with the files grown 4x and 16x, which must cost 4x and
// 16x), and a save of the player record: what the frame thread pays, and the time until its answer
// is back on the main thread. Targets: files open < 5 ms, one level < 0.1 ms, frame share < 0.3 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>

#include "../tests/puzzle/puzzle_fakes.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "engine/io/file_writer.h"
#include "foundation/persist/json_text.h"
#include "gamedata/record/user_data.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "puzzle/model/level_file.h"

namespace {

// One frame at 60 frames a second, about 16.67 ms; Report divides by it, so a mean of 8 ms shows
// as 0.48 in "frames".
constexpr double kFrameMs = 1000.0 / 60.0;
const std::filesystem::path kLevels = std::filesystem::path(QUILL_SOURCE_DIR) / "resources" / "levels";

// A file that cannot be read becomes an empty JSON object, so a benchmark still runs but measures
// almost nothing; a low "entries" or "MB" counter is the sign of it.
std::string Shipped(const char* name) { return engine::fileio::ReadFile(kLevels / name).value_or("{}"); }

// Takes the sum of the hand-timed parts over all iterations and reports the mean. Work left
// outside TimeMs, such as engine steps and string copies, is therefore missing from these
// counters, though the library's own time column may include it.
void Report(benchmark::State& state, double totalMs) {
  const double ms = totalMs / static_cast<double>(state.iterations());
  state.counters["ms"] = ms;
  state.counters["frames"] = ms / kFrameMs;
}

// Runs the work once and drops any result, so a caller that needs one writes it to a captured
// variable. Whatever the work's own scope destroys is timed too.
template <class F>
double TimeMs(F&& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// --- drawing ------------------------------------------------------------------------------------

constexpr int kWidth = 1080, kHeight = 1920;

// Each pass writes 1080 x 1920 x 4 = 8,294,400 bytes. The fill value changes from pass to pass,
// and the mask keeps it within one byte; handing over the pointer stops the compiler from dropping
// writes that nothing reads.
void BM_FullScreenMemset(benchmark::State& state) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  double total = 0;
  int value = 0;
  for (auto _ : state) {
    total += TimeMs([&] { std::memset(pixels.data(), ++value & 0xff, pixels.size() * 4); });
    benchmark::DoNotOptimize(pixels.data());
  }
  Report(state, total);
}
BENCHMARK(BM_FullScreenMemset)->Unit(benchmark::kMillisecond);

// An engine and an offscreen target of one size. Construct it first, then build the scene, then
// call Measure once. The engine is declared before the target and so outlives it on destruction.
struct DrawWorld {
  DrawWorld() : eng(Options()), target(kWidth, kHeight) {
    engine::Log::SetOutputEnabled(false);
    engine::Screen::Get().SetSize(kWidth, kHeight);
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.resourcesDir = std::filesystem::path(QUILL_SOURCE_DIR) / "resources";
    return o;
  }
  void Measure(benchmark::State& state) {
    // One whole frame goes untimed before the loop, so the first-use costs of the paint do not
    // raise the mean.
    eng.Step();
    engine::UiPainter::PaintFrame(eng.GetScene(), target);  // uploads, text runs and bakes
    double total = 0;
    for (auto _ : state) {
      // The step stays outside TimeMs: "ms" is the paint alone, without the engine's update.
      eng.Step();
      total += TimeMs([&] { engine::UiPainter::PaintFrame(eng.GetScene(), target); });
    }
    Report(state, total);
  }
  engine::Engine eng;
  engine::OffscreenRenderer target;
};

void BM_DemoFrameOffscreen(benchmark::State& state) {
  DrawWorld w;
  if (!w.eng.GetResources().Instantiate("Demo/Engine_Demo")) state.SkipWithError("no demo screen");
  w.Measure(state);
}
BENCHMARK(BM_DemoFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_BusyScreenOffscreen(benchmark::State& state) {
  DrawWorld w;
  auto& root = engine::RectTransform::CreateObject("Canvas");
  root.gameObject().AddComponent<engine::Canvas>();
  const char* sprites[] = {"Demo/Sprites/star", "Demo/Sprites/panel", "Demo/Sprites/button", ""};
  for (int i = 0; i < 500; ++i) {
    auto& r = engine::RectTransform::CreateObject("Image" + std::to_string(i), &root.gameObject());
    // 20 columns 50 apart and, by integer division, 25 rows 72 apart: image 499 lands at x = -480
    // + 19 * 50 = 470, y = -900 + 24 * 72 = 828. At 90 x 90 each image overlaps its neighbours
    // both ways, so many pixels are painted more than once.
    r.SetAnchoredPosition({-480.f + (i % 20) * 50.f, -900.f + (i / 20) * 72.f});
    r.SetSizeDelta({90, 90});
    auto* image = r.gameObject().AddComponent<engine::Image>();
    image->SetSprite(std::string_view(sprites[i % 4]));
    // Remainder 1 picks the panel sprite, so 125 of the 500 images take the sliced path.
    if (i % 4 == 1) image->SetType(engine::Image::Type::Sliced);
    // Every fifth image is translucent, 100 in all. As 4 and 5 share no factor, these fall on each
    // of the four sprite entries in turn: images 0, 5, 10 and 15 have remainders 0, 1, 2 and 3.
    image->SetColor(engine::Color{1, 1, 1, i % 5 == 0 ? 0.6f : 1.f});
  }
  for (int i = 0; i < 200; ++i) {
    auto& r = engine::RectTransform::CreateObject("Text" + std::to_string(i), &root.gameObject());
    // Five columns and 40 rows, spaced exactly by the 200 x 45 box, so the text boxes do not
    // overlap each other, only the images.
    r.SetAnchoredPosition({-400.f + (i % 5) * 200.f, -900.f + (i / 5) * 45.f});
    r.SetSizeDelta({200, 45});
    auto* text = r.gameObject().AddComponent<engine::Text>();
    // Each label differs, so no text can be reused from another one.
    text->SetText("Level " + std::to_string(i + 1));
    text->SetFontSize(30);
  }
  w.Measure(state);
}
BENCHMARK(BM_BusyScreenOffscreen)->Unit(benchmark::kMillisecond);

// --- levels --------------------------------------------------------------------------------------

void BM_OpenShippedLevelFiles(benchmark::State& state) {
  const std::string normal = Shipped("level_en_1.json"), daily = Shipped("level_en_daily_challenge.json");
  double total = 0;
  size_t entries = 0;
  for (auto _ : state) {
    std::string a = normal, b = daily;  // the copy stands for the bundle read, and is not timed
    total += TimeMs([&] {
      // Opening consumes its string, hence the fresh copies for each pass. Both files are also
      // destroyed inside the timed block, so freeing them counts.
      std::optional<LevelFile> n = LevelFile::Open(std::move(a)), d = LevelFile::Open(std::move(b));
      entries = (n ? n->size() : 0) + (d ? d->size() : 0);
    });
  }
  Report(state, total);
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_OpenShippedLevelFiles)->Unit(benchmark::kMillisecond);

// The shipped normal file repeated `times` times under fresh keys.
std::string Grown(int times) {
  const std::optional<engine::Json> one = JsonText::Parse(Shipped("level_en_1.json"));
  engine::Json grown = engine::Json::object();
  // The id runs on across the copies and replaces the original keys: 3 levels taken twice give
  // keys 1 to 6. Keeping the old keys would overwrite the same entries, and the text would not
  // grow.
  int id = 1;
  for (int t = 0; t < times; ++t)
    for (const auto& [key, level] : one->items()) grown[std::to_string(id++)] = level;
  return grown.dump();
}

// The grown text is built once, before the loop. "MB" counts millions of bytes, so the time can be
// set against the size for each factor.
void BM_OpenGrownLevelFile(benchmark::State& state) {
  const std::string text = Grown(static_cast<int>(state.range(0)));
  double total = 0;
  for (auto _ : state) {
    std::string copy = text;
    total += TimeMs([&] { benchmark::DoNotOptimize(LevelFile::Open(std::move(copy))); });
  }
  Report(state, total);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_OpenGrownLevelFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_FetchLevel1000(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  auto dir = std::filesystem::temp_directory_path() / "quillmere-ground-bench";
  std::filesystem::create_directories(dir);
  puzzle_test::PuzzleWorld world(dir.string(), Shipped("level_en_1.json"), Shipped("level_en_daily_challenge.json"));
  double total = 0;
  // The world is set up outside the loop, and each pass asks it for the same level, so this is the
  // cost of a repeated fetch.
  for (auto _ : state) total += TimeMs([&] { benchmark::DoNotOptimize(world.manager->GetPuzzle(PuzzleType::CROSS, 1000)); });
  Report(state, total);
}
BENCHMARK(BM_FetchLevel1000)->Unit(benchmark::kMicrosecond);

class BenchRules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 100; }
  int MaxLevelID() const override { return 2040; }
};

// A long-time player's record (about 50 KB as a file).
struct SaveWorld {
  // The engine is made before the record, and the record's members are filled only after Init, so
  // these values replace whatever Init put there.
  SaveWorld() : folder(std::filesystem::temp_directory_path() / "quillmere-ground-save") {
    engine::Log::SetOutputEnabled(false);
    std::filesystem::create_directories(folder);
    engine::EngineOptions options;
    options.dataDir = folder;
    eng = std::make_unique<engine::Engine>(options);
    RecordEnvironment env;
    // The environment gets only a pointer to the rules; they are declared before the record and so
    // outlive it.
    env.rules = &rules;
    env.deviceId = "bench";
    record = std::make_unique<UserData>(env);
    record->Init();
    UserDataMembers& m = record->Members();
    m.level = 1500;
    for (int i = 0; i < 400; ++i) m.introdatas[i] = i % 3 != 0;
    for (int i = 0; i < 1000; ++i) m.sectionReward.push_back(i * 3 + 3);
    for (int i = 0; i < 150; ++i) m.iaps.push_back({1700000000 + i * 3600, i % 12, "receipt-" + std::to_string(i)});
    for (int i = 0; i < 9; ++i) m.itemInfos[static_cast<ItemType>(i)] = {static_cast<ItemType>(i), 40 + i, true};
    // This string alone makes up about 20 KB of the file.
    m.dailyRecords = std::string(20000, 'a');
  }
  ~SaveWorld() {
    // The record goes before the engine it was made under, and the folder last, when no engine is
    // left that works in it.
    record.reset();
    eng.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  BenchRules rules;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<UserData> record;
};

void BM_SaveFrameThreadShare(benchmark::State& state) {
  SaveWorld w;
  double total = 0;
  for (auto _ : state) {
    total += TimeMs([&] { w.record->SaveToFileAsync(nullptr, nullptr); });
    state.PauseTiming();
    // Waits, outside the timed part, for the write to finish, so the next save does not meet a
    // busy writer and the file is there when its size is read below.
    w.eng->GetFileWriter().WaitIdle(std::chrono::seconds(5));
    state.ResumeTiming();
  }
  Report(state, total);
  state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(w.folder / "data")) / 1024.0;
}
BENCHMARK(BM_SaveFrameThreadShare)->Unit(benchmark::kMillisecond);

void BM_SaveEndToEnd(benchmark::State& state) {
  SaveWorld w;
  double total = 0;
  for (auto _ : state) {
    bool answered = false;
    total += TimeMs([&] {
      // The callback sets a local of this iteration, so it has to run before the iteration ends;
      // DeliverResults is called here directly, which leaves out any wait for the next frame.
      w.record->SaveToFileAsync(nullptr, [&answered](bool) { answered = true; });
      w.eng->GetFileWriter().WaitIdle(std::chrono::seconds(5));
      w.eng->GetFileWriter().DeliverResults();
    });
    if (!answered) state.SkipWithError("no answer");
  }
  Report(state, total);
}
BENCHMARK(BM_SaveEndToEnd)->Unit(benchmark::kMillisecond);

}  // namespace
