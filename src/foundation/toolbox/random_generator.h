// Uniform pseudo-random numbers behind one small interface, so that every owner of a generator (the
// weighted pools, the shuffles) can be handed a scripted one in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;

  // Uniform in [min, maxExclusive); min itself when the range is empty.
  int32_t Next(int32_t min, int32_t maxExclusive) { return maxExclusive <= min ? min : Draw(min, maxExclusive); }
  int32_t Next(int32_t maxExclusive) { return Next(0, maxExclusive); }
  // Uniform in [0, 1).
  virtual double NextDouble() = 0;

 private:
  // Called only with min < maxExclusive.
  virtual int32_t Draw(int32_t min, int32_t maxExclusive) = 0;
};

class SeededRandom final : public RandomGenerator {
 public:
  explicit SeededRandom(int32_t seed) : engine_(static_cast<uint32_t>(seed)) {}
  double NextDouble() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  int32_t Draw(int32_t min, int32_t maxExclusive) override {
    return std::uniform_int_distribution<int32_t>(min, maxExclusive - 1)(engine_);
  }

  std::mt19937 engine_;
};

// The seed every clock-seeded generator starts from: the local date and time in 100 ns ticks since
// 0001-01-01, low 32 bits read as signed.
int32_t ClockSeed();

// A generator seeded from the clock on first use; tests put a scripted one in its place.
class RandomSlot {
 public:
  RandomGenerator& Get() {
    if (!generator_) generator_ = std::make_unique<SeededRandom>(ClockSeed());
    return *generator_;
  }
  // None puts a fresh clock-seeded generator in place at the next use.
  void Set(std::unique_ptr<RandomGenerator> generator) { generator_ = std::move(generator); }

 private:
  std::unique_ptr<RandomGenerator> generator_;
};

// The run's generators, one of each per game context: a new engine draws from fresh ones.
// GlobalRandom: the engine's own, for draws that belong to no owner of their own.
RandomSlot& GlobalRandom();
// SharedRandom: the toolbox's (GameUtils and KivSDK::VGameUtils shuffles and draws), kept apart from the
// global one so that a screen reseeding that one leaves the shuffles alone.
RandomSlot& SharedRandom();

// Shuffles in place: while n > 1, draw k in [0, n), then n = n - 1 and swap the elements at k and n.
template <class T>
void ShuffleList(std::vector<T>& list, RandomGenerator& random) {
  auto n = static_cast<int32_t>(list.size());
  while (n > 1) {
    int32_t k = random.Next(0, n);
    --n;
    std::swap(list[k], list[n]);
  }
}
