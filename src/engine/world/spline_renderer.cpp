/*
 * Turns a stretch of a spline into a strip of textured quads, and places objects at a fraction of
 * a spline's arc length. Mesh scales the clip fractions by the total length, cuts that stretch at
 * curve samples and tile borders, then appends one quad for each piece long enough to draw. The
 * caller transforms the result, since points here are in the spline's local space, while the
 * follower asks for world points and moves its object directly.
 */
#include "engine/world/spline_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

// Start and end are clamped separately and not swapped: with the end at or before the start, Mesh
// draws nothing.
void SplineRenderer::SetClipRange(float start, float end) {
  Assign(clipStart_, math::Clamp01(start));
  Assign(clipEnd_, math::Clamp01(end));
}

Spline* SplineRenderer::GetSpline() const {
  if (Spline* s = spline_.Get()) return s;
  return gameObject().GetComponent<Spline>();
}

bool SplineRenderer::Mesh(WorldMesh& mesh) const {
  const Spline* spline = GetSpline();
  if (!spline || clipEnd_ <= clipStart_ || width_ <= 0) return false;
  const std::vector<Vector2>& s = spline->Samples();
  const std::vector<float>& l = spline->SampleLengths();
  const float total = spline->Length();
  if (s.size() < 2 || total <= 0) return false;
  const float from = clipStart_ * total, to = clipEnd_ * total;
  // The stroke's centre line: the clip ends, the samples between them, and a break wherever the
  // texture starts a new tile, so that each quad's u runs inside one tile.
  std::vector<float> cuts{from};
  // A tile length of zero or less falls back to the width, already known to be positive, so the
  // divisions by tile below hold.
  const float tile = tileLength_ > 0 ? tileLength_ : width_;
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] > from && l[i] < to) cuts.push_back(l[i]);
  // Starts at the first border past the clip start: with from 1.0 and tile 0.6, floor(2.67) * 0.6
  // gives 1.2.
  for (float t = std::floor(from / tile + 1) * tile; t < to; t += tile) cuts.push_back(t);
  cuts.push_back(to);
  std::sort(cuts.begin(), cuts.end());
  mesh.texture = sprite_ ? sprite_->texture : nullptr;
  mesh.color = color_ * (GetMaterial() ? GetMaterial()->GetColor() : Color::White());
  Rect uvRect{0, 0, 1, 1};
  if (sprite_ && sprite_->texture) {
    float tw = static_cast<float>(sprite_->texture->Width()), th = static_cast<float>(sprite_->texture->Height());
    uvRect = {sprite_->rect.x / tw, sprite_->rect.y / th, sprite_->rect.width / tw, sprite_->rect.height / th};
  }
  const float half = width_ / 2;
  // The normal is the direction turned a quarter turn counterclockwise: direction (1, 0) and width
  // 0.3 put left 0.15 above the centre and right 0.15 below.
  auto edge = [&](float distance, Vector2& left, Vector2& right) {
    float p = distance / total;
    Vector2 c = spline->LocalPointAt(p), d = spline->LocalDirectionAt(p);
    Vector2 n{-d.y, d.x};
    left = c + n * half;
    right = c - n * half;
  };
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    float a = cuts[k], b = cuts[k + 1];
    // A sample lying on a tile border gives two nearly equal cuts; the sliver between them is
    // skipped.
    if (b - a < 1e-5f) continue;
    // The midpoint picks the tile, because an end on a border could round into the neighbour: 1.2
    // to 1.8 has middle 1.5, so the tile starts at 1.2 and u runs 0 to 1.
    float tileStart = std::floor((a + b) / 2 / tile) * tile;
    // Kept inside 0..1: rounding may put a tile's end a hair past it, and a coordinate outside the
    // texture makes SDL's software geometry drop the whole mesh.
    const float u0 = std::clamp((a - tileStart) / tile, 0.f, 1.f), u1 = std::clamp((b - tileStart) / tile, 0.f, 1.f);
    Vector2 la, ra, lb, rb;
    edge(a, la, ra);
    edge(b, lb, rb);
    int base = static_cast<int>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {la, lb, rb, ra});
    auto uv = [&](float u, float v) { return Vector2{uvRect.x + u * uvRect.width, uvRect.y + v * uvRect.height}; };
    mesh.uvs.insert(mesh.uvs.end(), {uv(u0, 0), uv(u1, 0), uv(u1, 1), uv(u0, 1)});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return !mesh.indices.empty();
}

void SplineRenderer::VisitFields(Fields& fields) {
  WorldRenderer::VisitFields(fields);
  fields.Value("spline", spline_);
  fields.Value("sprite", spritePath_);
  fields.Value("color", color_);
  fields.Value("width", width_);
  fields.Value("tileLength", tileLength_);
  fields.Value("clipStart", clipStart_);
  fields.Value("clipEnd", clipEnd_);
  if (fields.IsReading() && !spritePath_.empty()) sprite_ = Sprites::Get().Load(spritePath_);
}

// The fraction is kept even without a spline. Depth stays as it was, because the spline gives just
// x and y.
void SplineFollower::SetPercent(float percent, bool /*fireTriggers*/) {
  percent_ = math::Clamp01(percent);
  Spline* spline = spline_.Get();
  if (!spline) return;
  Vector2 w = spline->WorldPointAt(percent_);
  Vector3 p = transform().Position();
  transform().SetPosition({w.x, w.y, p.z});
}

void SplineFollower::VisitFields(Fields& fields) {
  fields.Value("spline", spline_);
  fields.Value("percent", percent_);
}

}  // namespace engine
