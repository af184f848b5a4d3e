/*
 * Finds the first key at or after the given time and blends towards it from the key before.
 */
#include "puzzle/screen/scale_curve.h"

#include <cstddef>

float ScaleCurve::Evaluate(float t) const {
  const size_t n = keys.size() / 2;
  if (n == 0) return 1;
  if (t <= keys[0]) return keys[1];
  for (size_t i = 1; i < n; ++i) {
    const float t0 = keys[2 * i - 2], v0 = keys[2 * i - 1], t1 = keys[2 * i], v1 = keys[2 * i + 1];
    // With the default keys, 0.3 gives 0 + 1.12 * 0.3 / 0.6 = 0.56.
    if (t <= t1) return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
  }
  return keys[2 * n - 1];
}
