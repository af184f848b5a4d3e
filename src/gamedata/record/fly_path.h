// The paths of object flights: eleven points of a quadratic Bezier curve (bending sideways, or up),
// a straight line, or the caller's own points.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "foundation/toolbox/game_utils_geometry.h"
#include "gamedata/record/fly_events.h"

using GameUtils::CalculateQuadraticBezierPoint;

// The points an object passes through, its start point first (Custom: the path as given).
std::vector<engine::Vector3> FlyPath(FlyCurveType type, engine::Vector3 begin, engine::Vector3 end,
                                     const std::vector<engine::Vector3>& customPath);
