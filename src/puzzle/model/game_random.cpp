#include "puzzle/model/game_random.h"

GameRandom& GameRandom::Shared() {
  static GameRandom shared;
  return shared;
}

void GameRandom::Seed(uint64_t seed) {
  // PCG's reference seeding with a fixed stream.
  state_.state = 0;
  state_.inc = (0xda3e39cb94b95bdbULL << 1u) | 1u;
  NextU32();
  state_.state += seed;
  NextU32();
}

uint32_t GameRandom::NextU32() {
  uint64_t old = state_.state;
  state_.state = old * 6364136223846793005ULL + state_.inc;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t GameRandom::NextBelow(uint32_t bound) {
  if (bound == 0) return 0;
  uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound: values below it would bias the modulo
  for (;;) {
    uint32_t r = NextU32();
    if (r >= threshold) return r % bound;
  }
}

int GameRandom::RangeInclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
  return static_cast<int>(static_cast<int64_t>(lo) + NextBelow(span));
}

float GameRandom::NextFloat() { return static_cast<float>(NextU32() >> 8) / 16777216.0f; }
