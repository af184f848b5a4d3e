/*
 * Recognises rectangles in triangle meshes from their index pattern and corner positions, and
 * turns their texture coordinates into whole texels. AxisAlignedQuads accepts or refuses a mesh as
 * a whole, so a caller can still draw all of it another way; IsQuarterTurnedQuad judges a single
 * run of six indices.
 */
#include "engine/render/screen_quads.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
}  // namespace

std::optional<std::vector<ScreenQuad>> AxisAlignedQuads(std::span<const Vertex> v, std::span<const int> indices) {
  // Eight vertices need exactly twelve indices; an empty mesh is refused too.
  if (v.empty() || v.size() % 4 != 0 || indices.size() != v.size() / 4 * 6) return std::nullopt;
  std::vector<ScreenQuad> quads;
  quads.reserve(v.size() / 4);
  for (size_t q = 0; q < v.size() / 4; ++q) {
    const int base = static_cast<int>(q * 4);
    const int expected[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    for (int k = 0; k < 6; ++k)
      if (indices[q * 6 + k] != expected[k]) return std::nullopt;
    const Vertex &bl = v[base], &tl = v[base + 1], &tr = v[base + 2], &br = v[base + 3];
    if (!Near(bl.position.x, tl.position.x) || !Near(tr.position.x, br.position.x) ||
        !Near(tl.position.y, tr.position.y) || !Near(bl.position.y, br.position.y))
      return std::nullopt;
    if (!(bl.color == tl.color && tl.color == tr.color && tr.color == br.color)) return std::nullopt;
    if (!Near(bl.uv.x, tl.uv.x) || !Near(tr.uv.x, br.uv.x) || !Near(tl.uv.y, tr.uv.y) || !Near(bl.uv.y, br.uv.y))
      return std::nullopt;
    ScreenQuad s{tl.position.x, tl.position.y, tr.position.x, bl.position.y, tl.uv.x, tl.uv.y, tr.uv.x, bl.uv.y,
                 bl.color};
    // Equal texture edges pass, but a quad with no width or height on screen refuses the whole
    // mesh.
    if (s.x1 <= s.x0 || s.y1 <= s.y0 || s.u1 < s.u0 || s.v1 < s.v0) return std::nullopt;  // mirrored
    quads.push_back(s);
  }
  return quads;
}

bool IsQuarterTurnedQuad(std::span<const Vertex> v, std::span<const int> six) {
  if (six.size() != 6) return false;
  const int base = six[0];
  const int expected[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  for (int k = 0; k < 6; ++k)
    if (six[static_cast<size_t>(k)] != expected[k]) return false;
  if (base < 0 || static_cast<size_t>(base) + 4 > v.size()) return false;
  const Vertex &bl = v[static_cast<size_t>(base)], &tl = v[static_cast<size_t>(base) + 1],
               &tr = v[static_cast<size_t>(base) + 2], &br = v[static_cast<size_t>(base) + 3];
  // Corners (0,0), (10,0), (10,20), (0,20) pass: bottom-left and top-left share y instead of x.
  // The last test rejects a quad with no width.
  return Near(bl.position.y, tl.position.y) && Near(tr.position.y, br.position.y) &&
         Near(tl.position.x, tr.position.x) && Near(bl.position.x, br.position.x) &&
         !Near(bl.position.x, tl.position.x);
}

TexelRect TexelsOf(const ScreenQuad& q, int tw, int th) {
  // Sizes must be at least 1. The start stops at the last texel so one always remains: u0 = 1 on a
  // width of 100 gives sx = 99 and a width of 1.
  const int sx = std::clamp(static_cast<int>(std::lround(q.u0 * tw)), 0, tw - 1);
  const int sy = std::clamp(static_cast<int>(std::lround(q.v0 * th)), 0, th - 1);
  return {sx, sy, std::clamp(static_cast<int>(std::lround((q.u1 - q.u0) * tw)), 1, tw - sx),
          std::clamp(static_cast<int>(std::lround((q.v1 - q.v0) * th)), 1, th - sy)};
}

}  // namespace engine
