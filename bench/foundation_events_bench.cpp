// The bus and the delayed calls under load: one send to 100 listeners, and a frame with 10,000
// delayed calls pending. Reported against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"

namespace BenchEvents {
// Times the event bus and the delayed calls, each in an engine of its own. The listeners or delays
// are set up before the clock starts, so ReportBudget, called after the loop, divides only the
// loop's time by the iterations. Tick is the event sent to the listeners.
struct Tick : VGameEventBase<Tick> {
  int value = 0;
};
}  // namespace BenchEvents

namespace {

void ReportBudget(benchmark::State& state, std::chrono::steady_clock::time_point start) {
  double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               static_cast<double>(state.iterations());
  state.counters["percent_of_16.7ms"] = 100.0 * per / 16.7e-3;
}

void BM_SendTo100Listeners(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine eng;
  VEventManager* bus = VEventManager::Instance();
  int sum = 0;
  for (int i = 0; i < 100; ++i) bus->Listen<BenchEvents::Tick>([&sum](BenchEvents::Tick& e) { sum += e.value; });
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    auto e = BenchEvents::Tick::Create();
    // Each of the 100 listeners adds this value, so one send raises sum by 100.
    e->value = 1;
    bus->Send(e);
  }
  ReportBudget(state, start);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SendTo100Listeners);

void BM_FrameWith10000PendingDelays(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine eng;
  auto* owner = engine::GameObject::Create("owner")->AddComponent<engine::Component>();
  int fired = 0;
  // A delay of 1e6 s is over 11 days, so none comes due during the run and each frame meets all
  // 10,000 still pending.
  for (int i = 0; i < 10000; ++i) ComponentUtilExt::Delay(owner, 1e6f, [&fired] { ++fired; });
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) eng.Step();
  ReportBudget(state, start);
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_FrameWith10000PendingDelays)->Unit(benchmark::kMicrosecond);

}  // namespace
