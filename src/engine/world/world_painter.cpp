/*
 * Paints a scene in three stages: gather enabled renderers and masks from the active hierarchy,
 * sort the renderers, then project, cull and draw them one by one. Each renderer is asked for a
 * quad first and for a mesh if it has none, and both end up as pixel-space vertices with an index
 * list, so culling and masking treat them alike. The scratch buffers are shared by all the entries
 * and must be emptied before reuse.
 */
#include "engine/world/world_painter.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/polygon_clip.h"
#include "engine/world/world_renderers.h"

namespace engine {
namespace {

// A renderer with its sort keys, read once while collecting so that sorting needn't look up layer
// names again.
struct Entry {
  WorldRenderer* renderer;
  int layer;
  int order;
  int sequence;
};

// Walks depth first. An inactive object ends the walk for its whole subtree, while a disabled
// component is passed over alone.
void Collect(GameObject& o, std::vector<Entry>& renderers, std::vector<SpriteMask*>& masks, int& sequence) {
  if (!o.ActiveInHierarchy()) return;
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->Enabled()) continue;
    if (auto* r = dynamic_cast<WorldRenderer*>(c))
      renderers.push_back({r, SortingLayers::IndexOf(r->SortingLayerName()), r->SortingOrder(), sequence++});
    else if (auto* m = dynamic_cast<SpriteMask*>(c))
      masks.push_back(m);
  }
  // Children are numbered after their parent's own components, so on equal layer and order a child
  // is drawn later, over its parent.
  for (int i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), renderers, masks, sequence);
}

}  // namespace

int WorldPainter::Paint(Scene& scene, Renderer& renderer, const CameraView& view) {
  std::vector<Entry> entries;
  std::vector<SpriteMask*> masks;
  int sequence = 0;
  for (int i = 0; i < scene.RootCount(); ++i) Collect(*scene.Root(i), entries, masks, sequence);
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  // Scale from the view's screen size to the target's: a 960 wide view on a 1920 wide target gives
  // 2.
  float sx = renderer.Width() / view.screenWidth, sy = renderer.Height() / view.screenHeight;
  float height = static_cast<float>(renderer.Height());
  auto toPixels = [&](Vector2 world) {
    Vector2 s = view.WorldToScreen(world);
    // Screen y grows upward and pixel y downward, hence the flip: on a target 1080 high, screen y
    // 0 lands on pixel row 1080.
    return Vector2{s.x * sx, height - s.y * sy};
  };
  Rect target{0, 0, static_cast<float>(renderer.Width()), height};
  int drawn = 0;
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  std::vector<Vertex> clipped;
  std::vector<int> clippedIndices;
  WorldMesh mesh;
  std::vector<Vertex> v;
  std::vector<int> visible;
  for (const Entry& e : entries) {
    std::shared_ptr<Texture> texture;
    Rect uv, local;
    Color color;
    Matrix2D m = e.renderer->transform().LocalToWorld();
    v.clear();
    std::span<const int> drawIndices(indices);
    if (e.renderer->Quad(texture, uv, local, color)) {
      const Vector2 corners[4] = {{local.xMin(), local.yMin()}, {local.xMin(), local.yMax()},
                                  {local.xMax(), local.yMax()}, {local.xMax(), local.yMin()}};
      // Texture v grows downward, so the bottom corners take uv.y + height. The order matches
      // corners, and a negative uv width simply mirrors the picture.
      const Vector2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y},
                              {uv.x + uv.width, uv.y + uv.height}};
      for (int k = 0; k < 4; ++k) v.push_back({toPixels(m.MultiplyPoint(corners[k])), color, uvs[k]});
    } else {
      // Mesh appends to what it is given, so geometry left from the previous entry would be drawn
      // again.
      mesh.positions.clear(), mesh.uvs.clear(), mesh.indices.clear(), mesh.texture = nullptr;
      if (!e.renderer->Mesh(mesh) || mesh.indices.empty()) continue;
      texture = mesh.texture;
      for (size_t k = 0; k < mesh.positions.size(); ++k)
        v.push_back({toPixels(m.MultiplyPoint(mesh.positions[k])), mesh.color, mesh.uvs[k]});
      // Triangles wholly off the target are left out (a path runs along the whole map).
      visible.clear();
      for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vector2 a = v[mesh.indices[t]].position, b = v[mesh.indices[t + 1]].position,
                      c = v[mesh.indices[t + 2]].position;
        // The bounding box test is cautious: a slanted triangle may be kept though it misses the
        // target, but one that touches it isn't lost.
        const Rect box = Rect::MinMax(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                                      std::max({a.y, b.y, c.y}));
        if (box.Overlaps(target)) visible.insert(visible.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
      }
      if (visible.empty()) continue;
      // This span points into visible, which must stay unchanged until the draw. The vertices are
      // all kept, so the indices still fit.
      drawIndices = visible;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vertex& p : v) {
      x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
      y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (!Rect::MinMax(x0, y0, x1, y1).Overlaps(target)) continue;
    // Counted before masking, so a renderer that its masks hide completely still adds one.
    ++drawn;
    if (e.renderer->MaskInteraction() != SpriteMaskInteraction::VisibleInsideMask) {
      renderer.DrawTriangles(texture.get(), v, drawIndices);
      continue;
    }
    // Inside every mask whose range holds the renderer's order (a renderer under no such mask hides).
    for (SpriteMask* mask : masks) {
      // Just the sorting order is compared, not the layer: a custom range of 0 to 5 takes order 5
      // but not order 0.
      if (!mask->Affects(e.order)) continue;
      Vector2 world[4];
      mask->WorldCorners(world);
      std::vector<Vector2> poly;
      // The mask goes through the same pixel mapping as the vertices, so both share one space and
      // a rotated mask cuts at its angle.
      for (Vector2 w : world) poly.push_back(toPixels(w));
      clipped.clear();
      clippedIndices.clear();
      // Each mask clips the full triangles afresh, so the parts shown add up to the union of the
      // masks, not their overlap.
      ClipTriangles(v, drawIndices, poly, clipped, clippedIndices);
      if (!clippedIndices.empty()) renderer.DrawTriangles(texture.get(), clipped, clippedIndices);
    }
  }
  return drawn;
}

}  // namespace engine
