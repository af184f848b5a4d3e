// Paths of the outcome flights and their sounds: Bezier curves sampled into points a path tween
// follows. Shared by the outcome routines' files.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace outcome_flights {

// Eleven points from start to end bending through the midpoint plus `middleOffset`.
std::vector<engine::Vector3> QuadraticPath(engine::Vector3 start, engine::Vector3 end, engine::Vector3 middleOffset);
// Type 0 bends through (start x, end y), type 1 through (end x, start y), others through the midpoint.
std::vector<engine::Vector3> CornerPath(engine::Vector3 start, engine::Vector3 end, int type);
// A cubic curve from `start` through the two controls to `end`, `samples` segments.
std::vector<engine::Vector3> CubicPath(engine::Vector3 start, engine::Vector3 c1, engine::Vector3 c2,
                                       engine::Vector3 end, int samples = 10);

}  // namespace outcome_flights

// Plays a sound of the game's sound set (nothing while sound is off or before audio starts).
void PlayOutcomeSound(const std::string& name);
