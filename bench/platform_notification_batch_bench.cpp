// What a pause costs for the reminders: the notification logic clears the batch and builds the new one
// (16 entries on an evening with the feeding open: two reminders, two feeding bonuses, thirteen away
// notices), translated in the shipped strings, logged, and handed to the desktop native layer, which
// writes the schedule file (renamed into place, not flushed). Without a data folder nothing is written. Reported
// against 1 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/game_settings.h"
#include "gamedata/texts/localization_manager.h"
#include "platform/notification/notification_logic.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 1;

void BM_NotificationBatchAtPause(benchmark::State& state) {
  const bool written = state.range(0) == 1;
  engine::Log::SetOutputEnabled(false);
  const fs::path folder = fs::temp_directory_path() / ("quill-notification-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    engine::EngineOptions options;
    options.resourcesDir = QUILL_RESOURCE_DIR;
    if (written) options.dataDir = folder;
    engine::Engine eng(options);
    VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0));
    VTableUtil::OnTableLoaded();
    VLocalizationManager::Instance()->Init();
    VGameSettings::Instance()->SetNotificationEnabled(true);
    VNotificationLogic* logic = engine::GameObject::Create("VNotificationLogic")->AddComponent<VNotificationLogic>();
    logic->hintWord = [] { return std::optional<std::string>("quill"); };
    size_t entries = logic->MakeBatch().size();
    double totalMs = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      logic->OnApplicationPause(true);
      totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double perMs = totalMs / static_cast<double>(state.iterations());
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["ms"] = perMs;
    state.counters["vs_1ms"] = perMs / kBudgetMs;
  }
  fs::remove_all(folder);
  state.SetLabel(written ? "schedule file written" : "no data folder");
}
BENCHMARK(BM_NotificationBatchAtPause)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
