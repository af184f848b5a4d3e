// Clipping of triangles to a convex polygon on the CPU: what a mask on a rotated image needs, since
// the renderers clip only to axis-aligned rectangles. Vertices keep their colour and texture
// coordinates, interpolated along the cut edges.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

// Convex polygon (either winding) cut by another convex polygon; empty when they do not meet.
std::vector<Vector2> ClipConvexPolygon(std::span<const Vector2> subject, std::span<const Vector2> clip);

// Appends the parts of the indexed triangles inside `clip` (a convex polygon in the vertices' space)
// to `outVertices` and `outIndices`, as fans of new vertices.
void ClipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, std::span<const Vector2> clip,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

// True when the four corners form a rectangle whose sides run along the axes.
bool IsAxisAligned(const Vector3 corners[4]);

}  // namespace engine
