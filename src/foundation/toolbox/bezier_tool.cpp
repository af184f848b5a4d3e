/*
 * Rounds the corners of a polyline. CalcBezier walks the base points, CalcStartEnd picks where
 * each corner's curve begins and ends and how far its control points reach, and MakeBezierPoints
 * samples that curve into the result. The functions keep no state; lengths and sample counts come
 * from the config.
 */
#include "foundation/toolbox/bezier_tool.h"

namespace BezierTool {

using engine::Vector3;

// Despite the name, three points make a quadratic curve, with p1 as its control point; the
// overload with four points is the cubic one.
Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
  float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Sampling starts at i = 1, so the start point is left out and the end point is the last sample.
// Four segments give t = 0.25, 0.5, 0.75 and 1; zero or fewer give an empty list.
std::vector<Vector3> MakeBezierPoints(Vector3 startPoint, Vector3 controlPoint, Vector3 endPoint, int32_t segmentNum) {
  std::vector<Vector3> points;
  for (int32_t i = 1; i <= segmentNum; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
  }
  return points;
}

// The two tangent arguments are control points, that is positions and not directions.
std::vector<Vector3> MakeBezierPoints(Vector3 start, Vector3 end, Vector3 tangentStart, Vector3 tangentEnd,
                                      int32_t segmentNum) {
  std::vector<Vector3> points;
  for (int32_t i = 1; i <= segmentNum; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    points.push_back(CalculateCubicBezierPoint(t, start, tangentStart, tangentEnd, end));
  }
  return points;
}

CornerPoints CalcStartEnd(Vector3 pre, Vector3 cur, Vector3 next, const IBezierConfig& config, float bezierDis) {
  Vector3 a = pre - cur;
  Vector3 b = next - cur;
  float da = Vector3::Dot(a, a);
  float db = Vector3::Dot(b, b);
  auto side = [&](float d, float& length, float& tangent) {
    length = config.StartEndLength();
    tangent = config.StartEndTanengLength();
    // Both sides are squared distances. With a length of 10 and a neighbour 5 away, 100 > 25
    // shortens the length to 10 x 25 / 100 = 2.5, so the curve never starts beyond the neighbour.
    // A length of 0 fails the test and is never divided by.
    if (bezierDis > d) {
      length = length * d / bezierDis;
      tangent = tangent * d / bezierDis;
    }
  };
  float la = 0, ta = 0, lb = 0, tb = 0;
  side(da, la, ta);
  side(db, lb, tb);
  Vector3 na = a.Normalized();
  Vector3 nb = b.Normalized();
  return {cur + na * la, cur + nb * lb, cur + na * ta, cur + nb * tb};
}

std::vector<Vector3> CalcBezier(const std::vector<Vector3>& basePoints, const IBezierConfig& config, bool loop) {
  // Two points or fewer have no corner to round and come back unchanged, even for a loop.
  if (basePoints.size() < 3) return basePoints;
  float bezierDis = config.StartEndLength() * config.StartEndLength();
  std::vector<Vector3> result;
  auto smooth = [&](Vector3 pre, Vector3 cur, Vector3 next) {
    CornerPoints c = CalcStartEnd(pre, cur, next, config, bezierDis);
    std::vector<Vector3> curve = MakeBezierPoints(c.start, c.end, c.tangentStart, c.tangentEnd, config.Smoothness());
    result.insert(result.end(), curve.begin(), curve.end());
  };
  size_t count = basePoints.size();
  if (loop) {
    smooth(basePoints[count - 1], basePoints[0], basePoints[1]);
  } else {
    result.push_back(basePoints[0]);
  }
  for (size_t i = 1; i + 1 < count; ++i) {
    // With Smoothness 0 nothing is appended for a corner; the base point before it stands in.
    Vector3 pre = result.empty() ? basePoints[i - 1] : result.back();
    // Measures from the last point already emitted, so this corner gets only the stretch the
    // previous curve left over. Four open points with Smoothness 5 give 1 + 2 x 5 + 1 = 12 points.
    smooth(pre, basePoints[i], basePoints[i + 1]);
  }
  if (loop) {
    smooth(basePoints[count - 2], basePoints[count - 1], basePoints[0]);
    // Repeats the first point to close the ring: four looped points with Smoothness 5 give 4 x 5 +
    // 1 = 21.
    if (!result.empty()) result.push_back(result.front());
  } else {
    result.push_back(basePoints[count - 1]);
  }
  return result;
}

}  // namespace BezierTool
