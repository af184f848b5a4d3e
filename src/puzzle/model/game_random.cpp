/*
 * Steps a 64-bit state and scrambles the value it held before into 32 bits; ranges go through
 * NextBelow, which may take several steps.
 */
#include "puzzle/model/game_random.h"

void GameRandom::Seed(uint64_t seed) {
  // PCG's reference seeding, on one fixed stream.
  state_ = 0;
  inc_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t GameRandom::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t GameRandom::NextBelow(uint32_t bound) {
  if (bound == 0) return 0;
  const uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound
  for (;;) {
    const uint32_t r = NextU32();
    // With bound 10 the threshold is 6, so 0 to 5 are redrawn.
    if (r >= threshold) return r % bound;
  }
}

int32_t GameRandom::Draw(int32_t min, int32_t maxExclusive) {
  // Widened first, because a span can exceed the int32_t range; equal ends return min.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int32_t>(static_cast<int64_t>(min) + NextBelow(span));
}
