// GameRandom: the game's one explicit pseudo-random generator (PCG32, XSH-RR output) with an explicit
// mapping to ranges, so a seed gives the same draws on every platform and standard library. The
// shared instance stands for the game's global generator; seeded work saves and restores its state.
#pragma once

#include <cstdint>

class GameRandom {
 public:
  struct State {
    uint64_t state = 0;
    uint64_t inc = 0;
    bool operator==(const State&) const = default;
  };

  explicit GameRandom(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  // The generator that unseeded game code draws from (master pick, shuffles).
  static GameRandom& Shared();

  // Seeding and state
  void Seed(uint64_t seed);
  State GetState() const { return state_; }
  void SetState(State s) { state_ = s; }

  // Draws
  uint32_t NextU32();
  // Uniform in [0, bound) by rejection of the biased low range; 0 when bound is 0.
  uint32_t NextBelow(uint32_t bound);
  // Uniform integer in [lo, hi] inclusive; lo when hi < lo.
  int RangeInclusive(int lo, int hi);
  // Uniform in [0, 1) with 24 bits of precision.
  float NextFloat();

 private:
  State state_;
};
