// Sampling of Bezier curves and smoothing of a polyline's corners with short cubic curves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace BezierTool {

class IBezierConfig {
 public:
  virtual ~IBezierConfig() = default;
  // How far from a corner its curve starts and ends, and where the curve's control points sit.
  virtual float StartEndLength() const = 0;
  virtual float StartEndTanengLength() const = 0;
  // Points per smoothed corner.
  virtual int32_t Smoothness() const = 0;
};

struct BezierConfig final : IBezierConfig {
  float startEndLength = 0;
  float startEndTanengLength = 0;
  int32_t smoothness = 0;

  BezierConfig() = default;
  BezierConfig(float length, float tangentLength, int32_t smooth)
      : startEndLength(length), startEndTanengLength(tangentLength), smoothness(smooth) {}
  float StartEndLength() const override { return startEndLength; }
  float StartEndTanengLength() const override { return startEndTanengLength; }
  int32_t Smoothness() const override { return smoothness; }
};

// The four points that smooth one corner: the curve runs from start to end through the two tangent points.
struct CornerPoints {
  engine::Vector3 start, end, tangentStart, tangentEnd;
};

// The three-point (quadratic) curve, despite the name, and the four-point curve.
engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                          engine::Vector3 p3);

// segmentNum points at t = i / segmentNum for i = 1 .. segmentNum: the start point is left out.
std::vector<engine::Vector3> MakeBezierPoints(engine::Vector3 startPoint, engine::Vector3 controlPoint,
                                              engine::Vector3 endPoint, int32_t segmentNum);
std::vector<engine::Vector3> MakeBezierPoints(engine::Vector3 start, engine::Vector3 end, engine::Vector3 tangentStart,
                                              engine::Vector3 tangentEnd, int32_t segmentNum);

// A side shorter (squared) than bezierDis pulls its points toward the corner in proportion.
CornerPoints CalcStartEnd(engine::Vector3 pre, engine::Vector3 cur, engine::Vector3 next, const IBezierConfig& config,
                          float bezierDis);
// The polyline with every inner corner (and, with loop, the first and last) replaced by Smoothness
// curve points; fewer than three points come back as they are.
std::vector<engine::Vector3> CalcBezier(const std::vector<engine::Vector3>& basePoints, const IBezierConfig& config,
                                        bool loop);

}  // namespace BezierTool
