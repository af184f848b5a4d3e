/*
 * Cuts polygons against a convex clip polygon one clip edge at a time, keeping what lies on the
 * inner side of every edge. ClipVertices does the work for both entry points: ClipConvexPolygon
 * wraps bare points in white vertices for it and unwraps the result, while ClipTriangles runs it
 * per triangle and fans out what is left. The clip polygon's winding is measured first, so either
 * order of its corners works.
 */
#include "engine/ui/polygon_clip.h"

#include <cmath>

namespace engine {
namespace {

// Positive when p lies left of the line from a to b, zero on it. The size grows in proportion to
// the distance from the line, which ClipVertices relies on to find cut points.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Signed area's sign: +1 counter-clockwise, -1 clockwise.
float Winding(std::span<const Vector2> poly) {
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area < 0 ? -1.f : 1.f;
}

Vertex LerpVertex(const Vertex& a, const Vertex& b, float t) {
  return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t), Vector2::Lerp(a.uv, b.uv, t)};
}

// Sutherland-Hodgman over vertices with attributes.
std::vector<Vertex> ClipVertices(std::vector<Vertex> subject, std::span<const Vector2> clip) {
  // Fewer than three clip points enclose no area, so the subject comes back uncut.
  if (clip.size() < 3) return subject;
  float w = Winding(clip);
  for (size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
    Vector2 a = clip[e], b = clip[(e + 1) % clip.size()];
    std::vector<Vertex> out;
    for (size_t i = 0; i < subject.size(); ++i) {
      const Vertex& p = subject[i];
      const Vertex& q = subject[(i + 1) % subject.size()];
      float dp = Cross(a, b, p.position) * w, dq = Cross(a, b, q.position) * w;
      if (dp >= 0) out.push_back(p);
      // The signs differ here, so the divisor is not zero and t stays within 0 to 1. With dp = 3
      // and dq = -1 the cut lies at 3/4 of the way from p to q.
      if ((dp >= 0) != (dq >= 0)) out.push_back(LerpVertex(p, q, dp / (dp - dq)));
    }
    subject = std::move(out);
  }
  return subject;
}

}  // namespace

std::vector<Vector2> ClipConvexPolygon(std::span<const Vector2> subject, std::span<const Vector2> clip) {
  std::vector<Vertex> v;
  for (Vector2 p : subject) v.push_back({p, Color::White(), {}});
  std::vector<Vector2> out;
  for (const Vertex& r : ClipVertices(std::move(v), clip)) out.push_back(r.position);
  return out;
}

void ClipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, std::span<const Vector2> clip,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    std::vector<Vertex> tri{vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
    std::vector<Vertex> poly = ClipVertices(std::move(tri), clip);
    if (poly.size() < 3) continue;
    // Taken before the insert, so the fan's indices point at the new vertices behind those already
    // there.
    int base = static_cast<int>(outVertices.size());
    outVertices.insert(outVertices.end(), poly.begin(), poly.end());
    // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4, which cover the polygon because it
    // is convex.
    for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k) {
      outIndices.push_back(base);
      outIndices.push_back(base + k);
      outIndices.push_back(base + k + 1);
    }
  }
}

bool IsAxisAligned(const Vector3 corners[4]) {
  auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f * std::max(1.f, std::fabs(a) + std::fabs(b)); };
  // Corners bottom-left, top-left, top-right, bottom-right.
  return near(corners[0].x, corners[1].x) && near(corners[2].x, corners[3].x) && near(corners[1].y, corners[2].y) &&
         near(corners[0].y, corners[3].y);
}

}  // namespace engine
