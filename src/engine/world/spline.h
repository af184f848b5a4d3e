// Spline: a smooth path through control points in its object's local units (a Catmull-Rom curve),
// measured by arc length so that a fraction of the path means a fraction of its length. The renderer
// and the follower read positions by that fraction; the samples are rebuilt when the points change.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Spline : public Component {
 public:
  static constexpr int kSamplesPerSegment = 16;

  const std::vector<Vector2>& Points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

  // Arc length in local units.
  float Length() const;
  // Position and unit direction at `percent` (0..1, clamped) of the arc length, local units.
  Vector2 LocalPointAt(float percent) const;
  Vector2 LocalDirectionAt(float percent) const;
  Vector2 WorldPointAt(float percent) const;
  // The fraction of the length at which the curve comes nearest to a local point.
  float NearestPercent(Vector2 local) const;
  // The polyline the curve is drawn with, and the arc length at each sample.
  const std::vector<Vector2>& Samples() const;
  const std::vector<float>& SampleLengths() const;

  void VisitFields(Fields& fields) override;

 private:
  void Rebuild() const;
  // Sample index i and blend t at arc length `distance`.
  void Locate(float distance, int& i, float& t) const;

  std::vector<Vector2> points_;
  mutable bool dirty_ = true;
  mutable std::vector<Vector2> samples_;
  mutable std::vector<float> lengths_;
};

}  // namespace engine
