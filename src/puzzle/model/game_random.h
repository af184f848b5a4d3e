// GameRandom: an explicit pseudo-random generator (PCG32, XSH-RR output) with an explicit mapping to
// ranges, for every draw that must give the same result on every platform and standard library: the
// wheel order of a level, the daily fallback entry. It is also a RandomGenerator, so it can stand in
// for the global generator where tests need repeatable draws.
#pragma once

#include <cstdint>

#include "foundation/toolbox/random_generator.h"

class GameRandom final : public RandomGenerator {
 public:
  explicit GameRandom(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform in [0, bound) by rejecting the low values that would bias the modulo; 0 when bound is 0.
  uint32_t NextBelow(uint32_t bound);
  double NextDouble() override { return static_cast<double>(NextU32()) / 4294967296.0; }

 private:
  int32_t Draw(int32_t min, int32_t maxExclusive) override;

  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};
