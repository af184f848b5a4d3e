/*
 * Turns two end points and a curve type into flight waypoints; curves are sampled at even
 * parameter steps with both ends included, and a value outside the enum falls back to the straight
 * pair.
 */
#include "gamedata/record/fly_path.h"

#include "foundation/toolbox/bezier_curve.h"

std::vector<engine::Vector3> FlyPath(FlyCurveType type, engine::Vector3 begin, engine::Vector3 end,
                                     const std::vector<engine::Vector3>& customPath) {
  constexpr int kSteps = 10;
  std::vector<engine::Vector3> path;
  switch (type) {
    case FlyCurveType::Custom:
      return customPath;
    case FlyCurveType::Line:
      return {begin, end};
    case FlyCurveType::BezierUp: {
      const engine::Vector3 d = end - begin;
      // The offset swaps the span's x and y: from (0,0,0) to (4,2,0) the control point is (2,1,0)
      // + (1,2,0) = (3,3,0).
      const engine::Vector3 control = begin + d * 0.5f + engine::Vector3{d.y, d.x, begin.z} * 0.5f;
      for (int i = 0; i <= kSteps; ++i)
        path.push_back(CalculateQuadraticBezierPoint(static_cast<float>(i) / kSteps, begin, control, end));
      return path;
    }
    case FlyCurveType::Bezier: {
      const QuadraticBezierCurve curve(begin, {end.x, begin.y, begin.z}, end);
      for (int i = 0; i <= kSteps; ++i) path.push_back(curve.GetPosition(static_cast<float>(i) / kSteps));
      return path;
    }
  }
  return {begin, end};
}
