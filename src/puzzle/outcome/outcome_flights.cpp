/*
 * Samples Bezier curves into evenly spaced parameter steps, with the start and end points
 * included; the quadratic builders differ only in where they put the control point.
 */
#include "puzzle/outcome/outcome_flights.h"

namespace outcome_flights {
namespace {

std::vector<engine::Vector3> Quadratic(engine::Vector3 a, engine::Vector3 c, engine::Vector3 b) {
  std::vector<engine::Vector3> points;
  for (int i = 0; i <= 10; ++i) {
    float t = static_cast<float>(i) / 10.f, u = 1 - t;
    // The curve goes only halfway towards the control: from (0, 0, 0) to (4, 0, 0) with control
    // (2, 4, 0), t = 0.5 gives (2, 2, 0).
    points.push_back(a * (u * u) + c * (2 * u * t) + b * (t * t));
  }
  return points;
}

}  // namespace

std::vector<engine::Vector3> QuadraticPath(engine::Vector3 start, engine::Vector3 end, engine::Vector3 middleOffset) {
  return Quadratic(start, (start + end) * 0.5f + middleOffset, end);
}

std::vector<engine::Vector3> CornerPath(engine::Vector3 start, engine::Vector3 end, int type) {
  engine::Vector3 mid = (start + end) * 0.5f;
  engine::Vector3 control = type == 0 ? engine::Vector3{start.x, end.y, mid.z}
                            : type == 1 ? engine::Vector3{end.x, start.y, mid.z}
                                        : mid;
  return Quadratic(start, control, end);
}

std::vector<engine::Vector3> CubicPath(engine::Vector3 start, engine::Vector3 c1, engine::Vector3 c2,
                                       engine::Vector3 end, int samples) {
  std::vector<engine::Vector3> points;
  for (int i = 0; i <= samples; ++i) {
    // Needs samples of at least 1, as 0 would divide zero by zero. The casts avoid integer
    // division, which would give 0 until the last point.
    float t = static_cast<float>(i) / static_cast<float>(samples), u = 1 - t;
    points.push_back(start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + end * (t * t * t));
  }
  return points;
}

}  // namespace outcome_flights
