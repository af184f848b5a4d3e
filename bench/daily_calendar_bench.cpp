// The daily calendar's costs: a month change (42 cells and 4 marks destroyed and built again, through the
// page fade) as the logic share per frame, and one frame of the open calendar (layout, draw list and
// meshes to a renderer that only takes the triangles), both against 1 ms; and the record's reading of a
// year of daily texts at start-up (370 passed days, tickets and untaken rewards).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "daily/calendar/daily_challenge_dialog.h"
#include "daily/daily_content.h"
#include "daily/daily_dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_painter.h"
#include "foundation/toolbox/base85.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"
#include "triangle_sink.h"

namespace {

// Times the calendar dialog in a running engine, and separately the reading of daily texts into a
// record. CalendarScene loads the tables and UI and puts its record into the shared VUserDataLogic
// context; Open then shows the calendar through DailyContent and lets it settle. The two dialog
// benchmarks step the engine and keep their own clock around the loop, because their counters are
// per frame while an iteration of the month change is 32 frames.
constexpr double kLogicBudgetMs = 1.0;
// 2024-03-20 12:00 UTC.
constexpr int64_t kNow = 1710936000;

class BenchRules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 1000; }
  int MaxLevelID() const override { return 100; }
};

struct CalendarScene {
  CalendarScene() : engine(Options()) {
    engine::Log::SetOutputEnabled(false);
    engine::Screen::Get().SetSize(1080, 1920);
    VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0));
    ui::InitUiFramework();
    daily::InitDailyDialogs();
    manager = VUIManager::LoadRoot();
    RecordEnvironment env;
    env.rules = &rules;
    // Both clocks stand still at kNow, so the record's present does not depend on the date of the
    // run.
    env.localTimestamp = [] { return kNow; };
    env.serverTimestamp = [] { return kNow; };
    record = std::make_unique<UserData>(env);
    record->Init();
    record->UnlockLevel(20);
    // Seven finished days, every second one from 1886 to 1898.
    for (int d = 1886; d < 1900; d += 2) record->OnDailyChallengeFinished(d);
    VUserDataLogic::Context().record = record.get();
  }
  // The shared context holds a bare pointer; it is cleared here because the members, record among
  // them, are destroyed only after this body.
  ~CalendarScene() { VUserDataLogic::Context().record = nullptr; }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.resourcesDir = std::filesystem::path(QUILL_BENCH_RESOURCES);
    return o;
  }
  // Null when the UI root did not load, the calendar was refused or another dialog is on top;
  // callers check this before their loops.
  DailyChallengeDialog* Open() {
    DailyContent content(record.get());
    if (!manager || !content.OpenCalendar(nullptr, false)) return nullptr;
    engine.StepSeconds(3);
    return dynamic_cast<DailyChallengeDialog*>(manager->GetTop());
  }
  engine::Engine engine;
  BenchRules rules;
  std::unique_ptr<UserData> record;
  VUIManager* manager = nullptr;
};

void BM_MonthChange(benchmark::State& state) {
  CalendarScene scene;
  DailyChallengeDialog* calendar = scene.Open();
  if (!calendar) return state.SkipWithError("no calendar");
  int64_t frames = 0;
  // Pre and Next take turns, so the calendar swings between two months however many iterations
  // run.
  bool back = true;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (back) calendar->Pre();
    else calendar->Next();
    back = !back;
    // At 60 frames a second 0.47 s is about 28 frames, so 32 leaves a small margin.
    for (int i = 0; i < 32; ++i, ++frames) scene.engine.Step();  // the 0.47 s of the page turn
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["logic_ms_per_frame"] = ms / static_cast<double>(frames);
  state.counters["logic_budget_ratio"] = ms / static_cast<double>(frames) / kLogicBudgetMs;
  state.counters["cells"] = calendar->CellCount() + calendar->PlaceholderCount();
  state.counters["marks"] = static_cast<double>(calendar->RewardItems().size());
}
BENCHMARK(BM_MonthChange)->Unit(benchmark::kMillisecond);

void BM_CalendarFrame(benchmark::State& state) {
  CalendarScene scene;
  if (!scene.Open()) return state.SkipWithError("no calendar");
  TriangleSink sink;
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    scene.engine.Step();
    engine::CollectUiDrawList(scene.engine.GetScene());
    engine::UiPainter::PaintFrame(scene.engine.GetScene(), sink);
    ++frames;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["ms_per_frame"] = ms / static_cast<double>(frames);
  state.counters["budget_ratio"] = ms / static_cast<double>(frames) / kLogicBudgetMs;
}
BENCHMARK(BM_CalendarFrame)->Unit(benchmark::kMicrosecond);

// The texts of a player who passed every day of the last 370, with tickets and untaken rewards.
void BM_PraseDailyRecords370Days(benchmark::State& state) {
  CalendarScene scene;
  std::string passed, tickets;
  const int today = 1905;
  // 370 ids, 1536 to 1905 with both ends included; the tickets below are the ten from 1845 to
  // 1854. A space ends each id, the last one too.
  for (int id = today - 369; id <= today; ++id) passed += Base85::To(id) + " ";
  for (int id = today - 60; id < today - 50; ++id) tickets += Base85::To(id) + " ";
  const engine::Json tree = {{"data",
                              {{"dailyRecords", passed},
                               {"dailyTicketRecords", tickets},
                               {"untakeRewardsRecord", "240305 5 0|240310 10 1|240320 20 2|"}}}};
  for (auto _ : state) {
    // A new record each pass, so no pass reads into one already filled; its construction and Init
    // are part of the time.
    auto record = std::make_unique<UserData>();
    record->Init();
    benchmark::DoNotOptimize(record->FromJSON(&tree));
    benchmark::DoNotOptimize(record->DailyPassedDays().size());
  }
}
BENCHMARK(BM_PraseDailyRecords370Days)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the benchmarks registered in every file linked into this program; a second main would not
// link.
BENCHMARK_MAIN();
