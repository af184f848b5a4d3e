// GameUtils geometry: the eleven-point flight paths of flying coins and items, distances and distance
// checks, and small vector helpers.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace GameUtils {

// Flight paths
// (1 - t)^2 start + 2 (1 - t) t control + t^2 end.
engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 start, engine::Vector3 control, engine::Vector3 end);
// Points 0..9 at t = i/11, point 10 at the end (so the last step is twice as long).
using FlyPathPoints = std::array<engine::Vector3, 11>;
// Control point: the middle of start and end, moved by `middleOffset`.
FlyPathPoints GetFlyPath(engine::Vector3 start, engine::Vector3 end, engine::Vector3 middleOffset = {});
FlyPathPoints GetFlyPath2(engine::Vector3 start, engine::Vector3 end, engine::Vector3 control);
// Kind 0 bends through (start.x, end.y), kind 1 through (end.x, start.y), any other kind is straight.
FlyPathPoints GetFlyPath3(engine::Vector3 start, engine::Vector3 end, int kind);

// Distances
// From the point to the line through p1 and p2.
float DistanceBetweenPointAndLine(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2);
// 1 when the vector is longer than `length`, -1 when shorter, 0 when equal.
int CheckDistance(engine::Vector2 vector, float length);
// Over x and z by FastDistance: -1 below `minimum`, 1 above `maximum`, else 0.
int CheckDistance(engine::Vector3 source, engine::Vector3 target, float minimum, float maximum);
// As above with the exact distance and a radius around the target.
int CheckDistance(engine::Vector3 source, engine::Vector3 target, float radius, float minimum, float maximum);
// 0 when the two squared distances differ by at most 0.000001, -1 when left is nearer, else 1.
int CheckDistance(engine::Vector3 origin, engine::Vector3 left, engine::Vector3 right);
// An integer estimate of the length of (dx, dz).
int32_t FastDistance(float dx, float dz);
float DistSqVector2(engine::Vector2 a, engine::Vector2 b);

// Vectors
// Counter-clockwise by `radians`.
engine::Vector2 Rotate(engine::Vector2 vector, float radians);
// Euler angles of a turn about z by atan2(y, x) in degrees plus `extraDegrees`.
engine::Vector3 DirToQuat(float x, float y, float extraDegrees = 0);
// The direction plus a random point of the unit disc times `range`, normalised.
engine::Vector2 JitterDir(engine::Vector2 direction, float range);
bool VectorEqual(engine::Vector3 a, engine::Vector3 b);
bool VectorApproximateEqual(engine::Vector3 a, engine::Vector3 b);

}  // namespace GameUtils
