// Cost of weighted draws: a plain draw is one random number and a binary search; a draw with discard
// adds the removal and the shift of the ranges after it; a Prepare without pushes only copies.
#include <benchmark/benchmark.h>

#include "foundation/toolbox/format.h"
#include "foundation/toolbox/weight_pool.h"

namespace {

DevCore::WeightPool<int32_t> MakePool(int32_t items) {
  auto pool = DevCore::WeightPool<int32_t>::Gen(items);
  pool.RandomGen = std::make_unique<SeededRandom>(7);
  for (int32_t i = 0; i < items; ++i) pool.PushItem(i, 1 + i % 100);
  pool.Prepare();
  return pool;
}

void BM_DrawWithoutDiscard(benchmark::State& state) {
  auto pool = MakePool(static_cast<int32_t>(state.range(0)));
  int32_t found = 0;
  for (auto _ : state) {
    pool.Random(false, found);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_DrawWithoutDiscard)->Arg(4)->Arg(64)->Arg(1024);

void BM_DrawAllWithDiscardThenPrepare(benchmark::State& state) {
  auto pool = MakePool(static_cast<int32_t>(state.range(0)));
  int32_t found = 0;
  for (auto _ : state) {
    while (pool.Random(true, found)) benchmark::DoNotOptimize(found);
    pool.Prepare();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawAllWithDiscardThenPrepare)->Arg(4)->Arg(64)->Arg(1024);

void BM_FormatCounterText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Format("{0:D2}:{1:D2}:{2:D2} {3:F0}", 25, 1, 1, 1234.5f));
}
BENCHMARK(BM_FormatCounterText);

}  // namespace
