/*
 * Collects UI triangles into batches by texture, decides whether a point hits a graphic, and saves
 * the fields of graphics and their shadow effects. A hit test works in the rect's local space,
 * while the filters beside the graphic judge the raw screen point.
 */
#include "engine/ui/graphic.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Only the last batch is reused, so textures A, B, A give three batches and keep the order they
// were added in. The reference lasts until another batch is pushed.
UiMesh::Batch& UiMesh::BatchFor(const std::shared_ptr<Texture>& texture) {
  if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, {}, {}});
  return batches.back();
}

void UiMesh::AddQuad(const std::shared_ptr<Texture>& texture, Rect local, Rect uv, Color color) {
  Batch& b = BatchFor(texture);
  int base = static_cast<int>(b.vertices.size());
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  // Local y runs up but v runs down, so the bottom corners take v1.
  b.vertices.push_back({{local.xMin(), local.yMin()}, color, {u0, v1}});
  b.vertices.push_back({{local.xMin(), local.yMax()}, color, {u0, v0}});
  b.vertices.push_back({{local.xMax(), local.yMax()}, color, {u1, v0}});
  b.vertices.push_back({{local.xMax(), local.yMin()}, color, {u1, v1}});
  // Indices are offset by base because the batch may already hold other quads.
  for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(gameObject()); }

bool Graphic::ContainsWorldPoint(Vector2 world) const {
  RectTransform* rect = GetRectTransform();
  if (!rect) return false;
  return rect->GetRect().Contains(rect->InverseTransformPoint(world).XY());
}

bool Graphic::PassesRaycastFilters(Vector2 screen) const {
  Canvas* canvas = GetCanvas();
  const Camera* camera = canvas ? canvas->WorldCamera() : nullptr;
  for (int i = 0; i < gameObject().ComponentCount(); ++i) {
    Component* c = gameObject().ComponentAt(i);
    auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
    // One refusal is enough, and a disabled filter has no say.
    if (filter && c->Enabled() && !filter->IsRaycastLocationValid(screen, camera)) return false;
  }
  return true;
}

void Graphic::VisitFields(Fields& fields) {
  fields.Value("color", color_);
  fields.Value("raycastTarget", raycastTarget_);
}

void Shadow::VisitFields(Fields& fields) {
  fields.Value("effectColor", effectColor_);
  fields.Value("effectDistance", effectDistance_);
  fields.Value("useGraphicAlpha", useGraphicAlpha_);
}

std::vector<Vector2> Outline::CopyOffsets() const {
  Vector2 d = effectDistance_;
  // A distance of (1, -1) gives (1, -1), (1, 1), (-1, -1) and (-1, 1).
  return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

}  // namespace engine
