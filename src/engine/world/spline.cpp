/*
 * Turns control points into a polyline of samples with a running length at each, and answers
 * queries by arc length. The samples are a cache: new points only mark it dirty, and the next call
 * to Samples or SampleLengths rebuilds it. A percent becomes a distance, Locate finds the pair of
 * samples around it, and the point or direction is read from that pair.
 */
#include "engine/world/spline.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// The curve is at p1 for t 0 and at p2 for t 1; p0 and p3 only bend it in between.
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace

void Spline::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  dirty_ = true;
  MarkChanged();
}

void Spline::Rebuild() const {
  dirty_ = false;
  samples_.clear();
  lengths_.clear();
  const int n = static_cast<int>(points_.size());
  if (n == 0) return;
  samples_.push_back(points_[0]);
  for (int i = 0; i + 1 < n; ++i) {
    // At either end the missing neighbour is replaced by the end point itself. The inner loop
    // starts at 1 because the segment's start is already stored, so three points give 1 + 2 * 16 =
    // 33 samples.
    Vector2 p0 = points_[std::max(0, i - 1)], p1 = points_[i], p2 = points_[i + 1], p3 = points_[std::min(n - 1, i + 2)];
    for (int s = 1; s <= kSamplesPerSegment; ++s)
      samples_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kSamplesPerSegment));
  }
  lengths_.push_back(0);
  for (size_t i = 1; i < samples_.size(); ++i)
    lengths_.push_back(lengths_.back() + Vector2::Distance(samples_[i - 1], samples_[i]));
}

const std::vector<Vector2>& Spline::Samples() const {
  if (dirty_) Rebuild();
  return samples_;
}

const std::vector<float>& Spline::SampleLengths() const {
  if (dirty_) Rebuild();
  return lengths_;
}

float Spline::Length() const {
  const std::vector<float>& l = SampleLengths();
  return l.empty() ? 0.f : l.back();
}

void Spline::Locate(float distance, int& i, float& t) const {
  const std::vector<float>& l = SampleLengths();
  auto it = std::upper_bound(l.begin(), l.end(), distance);
  // Picks the last sample at or before the distance, held low enough that i + 1 exists. Lengths 0,
  // 1, 3 and distance 2 give i 1 and t 0.5; the full length gives the last pair with t 1.
  i = std::clamp(static_cast<int>(it - l.begin()) - 1, 0, std::max(0, static_cast<int>(l.size()) - 2));
  float span = l.size() > 1 ? l[i + 1] - l[i] : 0.f;
  t = span > 0 ? std::clamp((distance - l[i]) / span, 0.f, 1.f) : 0.f;
}

Vector2 Spline::LocalPointAt(float percent) const {
  const std::vector<Vector2>& s = Samples();
  if (s.empty()) return {};
  if (s.size() == 1) return s[0];
  int i;
  float t;
  Locate(math::Clamp01(percent) * Length(), i, t);
  return Vector2::Lerp(s[i], s[i + 1], t);
}

Vector2 Spline::LocalDirectionAt(float percent) const {
  const std::vector<Vector2>& s = Samples();
  if (s.size() < 2) return {1, 0};
  int i;
  float t;
  Locate(math::Clamp01(percent) * Length(), i, t);
  Vector2 d = s[i + 1] - s[i];
  // Samples that coincide have no direction, so the x axis stands in.
  return d.SqrLength() > 0 ? d.Normalized() : Vector2{1, 0};
}

Vector2 Spline::WorldPointAt(float percent) const {
  return transform().LocalToWorld().MultiplyPoint(LocalPointAt(percent));
}

float Spline::NearestPercent(Vector2 local) const {
  const std::vector<Vector2>& s = Samples();
  const std::vector<float>& l = SampleLengths();
  float total = Length();
  if (s.size() < 2 || total <= 0) return 0;
  float best = 1e30f, bestDistance = 0;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    Vector2 d = s[i + 1] - s[i];
    float len2 = d.SqrLength();
    // Projects the point onto the segment and clamps to its ends. Squared distances are enough for
    // comparing, and a tie keeps the earlier place.
    float t = len2 > 0 ? std::clamp(((local.x - s[i].x) * d.x + (local.y - s[i].y) * d.y) / len2, 0.f, 1.f) : 0.f;
    float dist = (s[i] + d * t - local).SqrLength();
    if (dist < best) best = dist, bestDistance = l[i] + (l[i + 1] - l[i]) * t;
  }
  return bestDistance / total;
}

void Spline::VisitFields(Fields& fields) {
  // Points are stored as a flat run of x, y pairs; on reading, an odd last value is dropped.
  std::vector<float> flat;
  for (Vector2 p : points_) flat.push_back(p.x), flat.push_back(p.y);
  fields.Value("points", flat);
  if (fields.IsReading()) {
    points_.clear();
    for (size_t i = 0; i + 1 < flat.size(); i += 2) points_.push_back({flat[i], flat[i + 1]});
    dirty_ = true;
  }
}

}  // namespace engine
