/*
 * Rebuilds the whole mesh from the points on each call. Each segment becomes a long band, a short
 * one or nothing, depending on its length measured in radii, and the version rises even when the
 * result is empty.
 */
#include "puzzle/screen/ui_linking_line.h"

using engine::Vector2;

void UILinkingLine::UpdatePoints(const std::vector<Vector2>& points) {
  verts_.clear();
  indices_.clear();
  const float r = radius_;
  for (size_t i = 0; points.size() >= 2 && i + 1 < points.size(); ++i) {
    const bool last = i + 2 == points.size();
    const Vector2 p0 = points[i];
    Vector2 p1 = points[i + 1];
    Vector2 d = p1 - p0;
    const Vector2 n = d.Normalized();
    // Half the band's width, at right angles to the segment: radius 50 and rate 1 give 25 to
    // either side.
    const Vector2 w = Vector2{-n.y, n.x} * (widthRate * 0.5f * r);
    if (last) {
      p1 += n * r;
      d += n * r;
    }
    const float sq = d.SqrLength();
    // With radius 50 and the default rates, a segment over 149 is long, one over 100 is short, and
    // a closer pair gets no band. The last segment's length includes its extra radius.
    const float shortLimit = 2 * r, longLimit = 2 * r * endToCenterRate;
    if (sq > longLimit * longLimit) AddLong(p0, p1, n, w, last);
    else if (sq > shortLimit * shortLimit) AddShort(p0, p1, n, w, d.Length(), last);
  }
  ++version_;
}

void UILinkingLine::AddPair(Vector2 centre, Vector2 w, float u) {
  const Vector2 left = centre + w, right = centre - w;
  verts_.push_back({{left.x, left.y, 0}, color, {u, 0}});
  verts_.push_back({{right.x, right.y, 0}, color, {u, 1}});
}

void UILinkingLine::AddQuad(int a) {
  // Two triangles with the same winding, sharing the edge from a + 1 to a + 2.
  indices_.insert(indices_.end(), {a, a + 2, a + 1, a + 3, a + 1, a + 2});
}

void UILinkingLine::AddLong(Vector2 p0, Vector2 p1, Vector2 n, Vector2 w, bool last) {
  const int b = static_cast<int>(verts_.size());
  const float r = radius_, g = uvGap;
  AddPair(p0 + n * (r * startToCenterRate), w, 0);
  AddPair(p0 + n * (r * endToCenterRate), w, g);
  AddPair((p0 + p1) * 0.5f, w, 0.5f);
  // By default u runs 0, 0.45, 0.5, 0.45, 0 on an inner segment, and 0, 0.45, 0.5, 0.55, 1 on the
  // last.
  AddPair(p1 - n * (r * endToCenterRate), w, last ? 1 - g : g);
  AddPair(p1 - n * (r * startToCenterRate), w, last ? 1 : 0);
  for (int q = 0; q < 4; ++q) AddQuad(b + 2 * q);
}

void UILinkingLine::AddShort(Vector2 p0, Vector2 p1, Vector2 n, Vector2 w, float length, bool last) {
  const int b = static_cast<int>(verts_.size());
  const float r = radius_, g = uvGap;
  const Vector2 m = (p0 + p1) * 0.5f;
  // Scales the caps with the length: 1 - mappingRate (0.2) at two radii, rising to 1 at the long
  // limit, where AddLong takes over.
  const float k = mappingRate * (length - 2 * r) / (2 * r * (endToCenterRate - 1)) + 1 - mappingRate;
  const Vector2 e = n * (r * (endToCenterRate - startToCenterRate));
  AddPair(m - e * k, w, 0);
  AddPair(m, w, g);
  // A second pair at the same midpoint lets u jump from 0.45 to 0.55 on the last segment; no quad
  // joins the two pairs.
  AddPair(m, w, last ? 1 - g : g);
  AddPair(last ? m + e : m + e * k, w, last ? 1 : 0);
  AddQuad(b);
  AddQuad(b + 4);
}
