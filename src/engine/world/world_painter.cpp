#include "engine/world/world_painter.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/polygon_clip.h"
#include "engine/world/world_renderers.h"

namespace engine {
namespace {

struct Entry {
  WorldRenderer* renderer;
  int layer;
  int order;
  int sequence;
};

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
  float sx = renderer.Width() / view.screenWidth, sy = renderer.Height() / view.screenHeight;
  float height = static_cast<float>(renderer.Height());
  auto toPixels = [&](Vector2 world) {
    Vector2 s = view.WorldToScreen(world);
    return Vector2{s.x * sx, height - s.y * sy};
  };
  Rect target{0, 0, static_cast<float>(renderer.Width()), height};
  int drawn = 0;
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  std::vector<Vertex> clipped;
  std::vector<int> clippedIndices;
  for (const Entry& e : entries) {
    std::shared_ptr<Texture> texture;
    Rect uv, local;
    Color color;
    if (!e.renderer->Quad(texture, uv, local, color)) continue;
    Matrix2D m = e.renderer->transform().LocalToWorld();
    Vector2 corners[4] = {{local.xMin(), local.yMin()}, {local.xMin(), local.yMax()}, {local.xMax(), local.yMax()},
                          {local.xMax(), local.yMin()}};
    Vertex v[4];
    const Vector2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y},
                            {uv.x + uv.width, uv.y + uv.height}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = 0; k < 4; ++k) {
      v[k] = {toPixels(m.MultiplyPoint(corners[k])), color, uvs[k]};
      x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
      y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
    }
    if (!Rect::MinMax(x0, y0, x1, y1).Overlaps(target)) continue;
    ++drawn;
    if (e.renderer->MaskInteraction() != SpriteMaskInteraction::VisibleInsideMask) {
      renderer.DrawTriangles(texture.get(), v, indices);
      continue;
    }
    // Inside every mask whose range holds the renderer's order (a renderer under no such mask hides).
    for (SpriteMask* mask : masks) {
      if (!mask->Affects(e.order)) continue;
      Vector2 world[4];
      mask->WorldCorners(world);
      std::vector<Vector2> poly;
      for (Vector2 w : world) poly.push_back(toPixels(w));
      clipped.clear();
      clippedIndices.clear();
      ClipTriangles(v, indices, poly, clipped, clippedIndices);
      if (!clippedIndices.empty()) renderer.DrawTriangles(texture.get(), clipped, clippedIndices);
    }
  }
  return drawn;
}

}  // namespace engine
