// One frame of a busy scene: 2,000 objects in a tree, 5,000 routines waiting on frames and timers.
// Reported against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {

// Steps an engine whose objects each carry a Spinner, which gives every object an update and also
// hosts the Tick routines. Objects and routines are all made before the clock starts, so the
// figure is the cost of a steady frame.
class Spinner : public engine::Component {
 public:
  void OnUpdate() override { angle += 1.5f; }
  float angle = 0;
};

engine::Routine Tick(int* counter, double period) {
  // Has no end, so the number of waiting routines stays at 5,000 throughout.
  for (;;) {
    if (period > 0) co_await engine::WaitSeconds{period};
    else co_await engine::NextFrame{};
    ++*counter;
  }
}

void BM_FrameOf2000ObjectsAnd5000Routines(benchmark::State& state) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine eng;
  std::vector<engine::GameObject*> objects;
  engine::GameObject* root = engine::GameObject::Create("root");
  for (int i = 0; i < 2000; ++i) {
    // Three levels: 50 nodes under the root, then 39 children under each of them.
    engine::GameObject* parent = i < 50 ? root : objects[i % 50];
    engine::GameObject* o = engine::GameObject::Create("node" + std::to_string(i), parent);
    o->AddComponent<Spinner>();
    objects.push_back(o);
  }
  int counter = 0;
  for (int i = 0; i < 5000; ++i) {
    auto* host = objects[i % objects.size()]->GetComponent<Spinner>();
    // Periods 0, 0.25 and 0.5 s in turn: 1,667 routines wake every frame, the rest on timers.
    host->StartRoutine(Tick(&counter, (i % 3) * 0.25));
  }
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) eng.Step();
  double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["percent_of_16.7ms"] = 100.0 * perFrame / 16.7e-3;
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameOf2000ObjectsAnd5000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
