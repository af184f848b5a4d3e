// Screen quads: a mesh that is nothing but axis-aligned rectangles of one colour each (what sprites,
// sliced panels and text runs become), read back from its triangles. Both the SDL path and the baked
// offscreen path draw such meshes as rectangle copies instead of rasterising triangles.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

struct ScreenQuad {
  float x0, y0, x1, y1;  // target pixels, x0 < x1, y0 < y1
  float u0, v0, u1, v1;  // 0..1 across the texture, u0 <= u1, v0 <= v1
  Color color;
};

// Quads come as four corners (bottom-left, top-left, top-right, bottom-right, as the UI emits them)
// and six indices each; none when anything else is in the mesh (rotated, mirrored, shaded corners).
std::optional<std::vector<ScreenQuad>> AxisAlignedQuads(std::span<const Vertex> v, std::span<const int> indices);
// Six indices of two triangles over four corners that form an upright rectangle turned by a quarter:
// its left and right corners swapped for its top and bottom ones (UI order as above).
bool IsQuarterTurnedQuad(std::span<const Vertex> v, std::span<const int> six);

struct TexelRect {
  int x, y, w, h;
};
// The texels a quad shows; a patch with no texels across (a nine-slice centre between touching
// borders) stretches one texel.
TexelRect TexelsOf(const ScreenQuad& q, int textureWidth, int textureHeight);

}  // namespace engine
