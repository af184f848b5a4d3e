// A scale-over-time curve for the grow-in of cells and wheel letters: keys (time 0..1, value) read
// from the scene as a flat list t0, v0, t1, v1, ... and interpolated linearly; before the first key
// the first value holds, after the last the last.
#pragma once

#include <vector>

struct ScaleCurve {
  std::vector<float> keys{0.f, 0.f, 0.6f, 1.12f, 1.f, 1.f};

  float Evaluate(float t) const;
};
