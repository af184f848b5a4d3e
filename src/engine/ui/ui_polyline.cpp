/*
 * Builds the line from quads in a single batch: one band per segment, a short band over each inner
 * point, then a cap at either end if wanted. All of them go through AddBand, which works in the
 * rect's local space and appends to whatever the batch already holds.
 */
#include "engine/ui/ui_polyline.h"

#include <cmath>

#include "engine/core/fields.h"

namespace engine {

namespace {

// One textured band from a to b, `half` either side, u from u0 to u1 over its length.
void AddBand(UiMesh::Batch& b, Vector2 a, Vector2 c, float half, float u0, float u1, float v0, float v1, Color color) {
  Vector2 d = c - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Coinciding points have no direction, and going on would divide by zero.
  if (len <= 0) return;
  // The perpendicular, scaled to half the thickness: a run of (10, 0) with half = 5 gives n = (0,
  // 5), so the band reaches 5 to each side.
  const Vector2 n{-d.y / len * half, d.x / len * half};
  const int base = static_cast<int>(b.vertices.size());
  b.vertices.push_back({a - n, color, {u0, v1}});
  b.vertices.push_back({a + n, color, {u0, v0}});
  b.vertices.push_back({c + n, color, {u1, v0}});
  b.vertices.push_back({c - n, color, {u1, v1}});
  // Two triangles per quad, counted from base because earlier bands share the vertex list.
  for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

}  // namespace

void UiPolyline::SetPoints(std::vector<Vector2> points) {
  if (points == points_) return;
  points_ = std::move(points);
  MarkChanged();
}

void UiPolyline::Populate(UiMesh& mesh) {
  if (points_.size() < 2) return;
  std::shared_ptr<Texture> texture = sprite_ ? sprite_->texture : nullptr;
  float ux0 = 0, ux1 = 1, vy0 = 0, vy1 = 1;
  if (sprite_ && texture && texture->Width() > 0 && texture->Height() > 0) {
    ux0 = sprite_->rect.x / texture->Width();
    ux1 = (sprite_->rect.x + sprite_->rect.width) / texture->Width();
    vy0 = sprite_->rect.y / texture->Height();
    vy1 = (sprite_->rect.y + sprite_->rect.height) / texture->Height();
  }
  // For a texture range of 0 to 1 this is 0.25, so bands and joints use 0.25 to 0.75 and leave the
  // outer quarters to the caps.
  const float uq = (ux1 - ux0) * 0.25f;
  UiMesh::Batch& batch = mesh.BatchFor(texture);
  const float half = thickness_ * 0.5f;
  const Color c = color_;
  for (size_t i = 0; i + 1 < points_.size(); ++i)
    AddBand(batch, points_[i], points_[i + 1], half, ux0 + uq, ux1 - uq, vy0, vy1, c);
  // Round-looking joints: a short piece of cap at every inner point keeps corners filled.
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    Vector2 d = points_[i + 1] - points_[i - 1];
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) continue;
    // The joint follows the direction from the previous point to the next and is one thickness
    // long, centred on the corner. If the line doubles back onto the previous point, that
    // direction is zero and the joint is left out.
    const Vector2 step = d / len * half;
    AddBand(batch, points_[i] - step, points_[i] + step, half, ux0 + uq, ux1 - uq, vy0, vy1, c);
  }
  if (!endCaps_) return;
  auto cap = [&](Vector2 end, Vector2 inner, float uOut, float uIn) {
    Vector2 d = end - inner;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    // Drawn from the end outwards, so the inner u comes first: the last point's cap runs 0.75 to
    // 1, the first point's 0.25 to 0.
    AddBand(batch, end, end + d / len * half, half, uIn, uOut, vy0, vy1, c);
  };
  cap(points_.front(), points_[1], ux0, ux0 + uq);
  cap(points_.back(), points_[points_.size() - 2], ux1, ux1 - uq);
}

void UiPolyline::VisitFields(Fields& fields) {
  Graphic::VisitFields(fields);
  fields.Value("thickness", thickness_);
  fields.Value("endCaps", endCaps_);
  // Visiting a copy shows whether the path was changed. An unchanged path loads nothing, so a
  // sprite given through SetSprite stays.
  std::string path = spritePath_;
  fields.Value("sprite", path);
  if (path != spritePath_) {
    spritePath_ = path;
    sprite_ = path.empty() ? nullptr : Sprites::Get().Load(path);
  }
}

}  // namespace engine
