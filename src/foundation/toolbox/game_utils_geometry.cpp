/*
 * Vector helpers for curved paths, distance checks, rotation and tolerant comparison. GetFlyPath
 * and GetFlyPath3 only choose a control point and leave the sampling to GetFlyPath2. JitterDir
 * alone touches shared state: it advances the run's shared generator, while the other functions
 * depend just on their arguments.
 */
#include "foundation/toolbox/game_utils_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/toolbox/game_utils.h"

namespace GameUtils {

engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 start, engine::Vector3 control, engine::Vector3 end) {
  const float u = 1 - t;
  // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve bends
  // towards control without reaching it.
  return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

FlyPathPoints GetFlyPath2(engine::Vector3 start, engine::Vector3 end, engine::Vector3 control) {
  constexpr float kStep = 1.0f / 11;
  FlyPathPoints points;
  // Points 0 to 9 lie at t = 0 to 9/11. The last is set apart at exactly t = 1, which makes its
  // gap 2/11.
  for (int i = 0; i < 10; ++i) points[i] = CalculateQuadraticBezierPoint(static_cast<float>(i) * kStep, start, control, end);
  points[10] = CalculateQuadraticBezierPoint(1, start, control, end);
  return points;
}

FlyPathPoints GetFlyPath(engine::Vector3 start, engine::Vector3 end, engine::Vector3 middleOffset) {
  // The offset moves the control point, so the middle of the curve moves by half of it: an offset
  // of 10 gives 5.
  return GetFlyPath2(start, end, (start + end) * 0.5f + middleOffset);
}

FlyPathPoints GetFlyPath3(engine::Vector3 start, engine::Vector3 end, int kind) {
  const float z = (start.z + end.z) * 0.5f;
  // Any kind other than 0 or 1 keeps this midpoint, which makes the path a straight line.
  engine::Vector3 control = (start + end) * 0.5f;
  if (kind == 0) control = {start.x, end.y, z};
  if (kind == 1) control = {end.x, start.y, z};
  return GetFlyPath2(start, end, control);
}

float DistanceBetweenPointAndLine(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2) {
  // The cross product with a unit direction has the length of the perpendicular, measured to the
  // endless line and not just the stretch between p1 and p2.
  return engine::Vector3::Cross((p2 - p1).Normalized(), point - p1).Length();
}

int CheckDistance(engine::Vector2 vector, float length) {
  // Comparing squares avoids a square root; the sign of length therefore has no effect.
  const float sq = vector.SqrLength();
  const float limit = length * length;
  return sq > limit ? 1 : sq < limit ? -1 : 0;
}

int CheckDistance(engine::Vector3 source, engine::Vector3 target, float minimum, float maximum) {
  // Height is ignored, and the distance is a whole-number estimate, so fractions of a unit are
  // lost.
  const float d = std::max(0, FastDistance(target.x - source.x, target.z - source.z));
  return d < minimum ? -1 : d > maximum ? 1 : 0;
}

int CheckDistance(engine::Vector3 source, engine::Vector3 target, float radius, float minimum, float maximum) {
  const float d = std::max(0.0f, engine::Vector3::Distance(source, target));
  // The radius widens the accepted band at both ends: at distance 5 with radius 1, a minimum of 6
  // still gives 0.
  return d + radius < minimum ? -1 : d - radius > maximum ? 1 : 0;
}

int CheckDistance(engine::Vector3 origin, engine::Vector3 left, engine::Vector3 right) {
  const float l = engine::Vector3::Dot(left - origin, left - origin);
  const float r = engine::Vector3::Dot(right - origin, right - origin);
  // The tolerance applies to squared distances. -1 means that left is nearer.
  if (std::fabs(l - r) <= 0.000001f) return 0;
  return l < r ? -1 : 1;
}

int32_t FastDistance(float dx, float dz) {
  // Truncated like a cast to int; far-off values are held at the 32-bit limit instead of overflowing.
  auto whole = [](float v) {
    const double t = std::trunc(std::fabs(static_cast<double>(v)));
    // The cap is 2^30 - 1, so the sum of both sides still fits 32 bits.
    return static_cast<int32_t>(std::min(t, 1073741823.0));
  };
  const int32_t a = whole(dx);
  const int32_t b = whole(dz);
  const int32_t m = std::min(a, b);
  // Estimates the hypotenuse with shifts alone: for 30 and 40, 70 - 15 - 7 + 1 = 49, where the
  // true length is 50.
  return a + b - (m >> 1) - (m >> 2) + (m >> 4);
}

float DistSqVector2(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrLength(); }

engine::Vector2 Rotate(engine::Vector2 vector, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

engine::Vector3 DirToQuat(float x, float y, float extraDegrees) {
  // Yields angles in degrees with only z set: direction (0, 1) gives 90 plus extraDegrees.
  return {0, 0, std::atan2(y, x) * 180 / std::numbers::pi_v<float> + extraDegrees};
}

engine::Vector2 JitterDir(engine::Vector2 direction, float range) {
  RandomGenerator& random = SharedRandom().Get();
  const double angle = random.NextDouble() * 2 * std::numbers::pi;
  // The square root spreads points evenly over the disc's area; without it they would crowd at the
  // centre. The angle is drawn first, and swapping the draws would change the results for a given
  // seed.
  const double radius = std::sqrt(random.NextDouble());
  const engine::Vector2 disc{static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
  return (direction + disc * range).Normalized();
}

bool VectorEqual(engine::Vector3 a, engine::Vector3 b) {
  return FloatEqual(a.x, b.x) && FloatEqual(a.y, b.y) && FloatEqual(a.z, b.z);
}

bool VectorApproximateEqual(engine::Vector3 a, engine::Vector3 b) {
  return FloatEqual(a.x, b.x, 0.01f) && FloatEqual(a.y, b.y, 0.01f) && FloatEqual(a.z, b.z, 0.01f);
}

}  // namespace GameUtils
