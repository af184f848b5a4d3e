// The tutorial's start-up work and its share of a dialog push: reading and registering the shipped step
// file, and the dispatch of one push announcement with the tutorial listening. Reported against 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/user_data.h"
#include "tutorial/intro_manager.h"
#include "ui/stack/ui_events.h"

namespace {

// Both benchmarks read the step file into a string before the clock starts and give it to a
// VIntroManager through BenchSetup, whose load callback parses that string, so no timed work
// touches the disk. One then times RegisterIntros, the other the sending of a push event after
// Init. Each keeps its own stopwatch and passes its start to ReportAgainst1ms.
std::string StepFile() {
  std::ifstream in(std::string(QUILL_RESOURCE_DIR) + "/Intros/VIntroSteps.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads the clock on entry, so it has to be called straight after the loop. A mean of 50
// microseconds per iteration reports 5 percent.
void ReportAgainst1ms(benchmark::State& state, std::chrono::steady_clock::time_point start) {
  const double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());
  state.counters["percent_of_1ms"] = 100.0 * per / 1e-3;
}

// Both callbacks capture by reference, so the record and the text must outlive the manager; the
// callers declare them before it.
VIntroManager::Setup BenchSetup(UserData& record, const std::string& file) {
  return {.load = [&file] { return VIntroConfigs::Parse(file); }, .record = [&record] { return &record; }};
}

void BM_IntroStepsLoadAndRegister(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine eng;
  UserData record;
  const std::string file = StepFile();
  VIntroManager manager(BenchSetup(record, file));
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) manager.RegisterIntros();
  ReportAgainst1ms(state, start);
  state.counters["steps"] = static_cast<double>(manager.Index()->size());
}
BENCHMARK(BM_IntroStepsLoadAndRegister);

void BM_IntroDialogPushDispatch(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine eng;
  UserData record;
  const std::string file = StepFile();
  VIntroManager manager(BenchSetup(record, file));
  manager.Init();
  VEventManager* bus = VEventManager::Instance();
  auto start = std::chrono::steady_clock::now();
  // The event is created anew in each iteration, so its creation counts in the figure.
  for (auto _ : state) bus->Send(VUIEvents::DialogWillPush::Create("Main_Pre_Game_Dialog"));
  ReportAgainst1ms(state, start);
}
BENCHMARK(BM_IntroDialogPushDispatch);

}  // namespace
