// Position and tangent of one Bezier curve at parameter k (0 at the start, 1 at the end). The
// polynomial coefficients are computed once, at construction.
#pragma once

#include <array>

#include "engine/core/math.h"

// The parameter is not clamped: a k outside 0 to 1 continues the same polynomial past the end
// points.
class BezierCurve {
 public:
  virtual ~BezierCurve() = default;
  virtual engine::Vector3 GetPosition(float k) const = 0;
  virtual engine::Vector3 GetTangent(float k) const = 0;
};

class QuadraticBezierCurve final : public BezierCurve {
 public:
  // Coefficients run from the highest power down. In one dimension, start 0, control 1 and end 4
  // give 2, 2 and 0, so k = 0.5 yields 0.5 + 1 + 0 = 1.5.
  QuadraticBezierCurve(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end)
      : keys{start - 2 * control + end, 2 * control - 2 * start, start} {}

  engine::Vector3 GetPosition(float k) const override { return keys[0] * (k * k) + keys[1] * k + keys[2]; }
  // The derivative of the position, not a unit vector; at k = 0 it is twice the step from start to
  // control.
  engine::Vector3 GetTangent(float k) const override { return keys[0] * (2 * k) + keys[1]; }

  std::array<engine::Vector3, 3> keys;
};

class CubicBezierCurve final : public BezierCurve {
 public:
  // The four coefficients add up to the end point, which is why k = 1 lands on it.
  CubicBezierCurve(engine::Vector3 start, engine::Vector3 control1, engine::Vector3 control2, engine::Vector3 end)
      : keys{-start + 3 * control1 - 3 * control2 + end, 3 * start - 6 * control1 + 3 * control2,
             -3 * start + 3 * control1, start} {}

  engine::Vector3 GetPosition(float k) const override {
    return keys[0] * (k * k * k) + keys[1] * (k * k) + keys[2] * k + keys[3];
  }
  engine::Vector3 GetTangent(float k) const override { return keys[0] * (3 * k * k) + keys[1] * (2 * k) + keys[2]; }

  std::array<engine::Vector3, 4> keys;
};
