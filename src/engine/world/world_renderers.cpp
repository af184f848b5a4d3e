/*
 * Supplies the geometry of the single-quad renderers and of the mask, in units around the object's
 * origin. Quad fills in texture, uv, rectangle and colour for the painter to transform, or returns
 * false when there is no texture, while the mask applies its own transform and returns world
 * corners. Derived VisitFields call the base first, so the sorting fields are handled with their
 * own.
 */
#include "engine/world/world_renderers.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

void WorldRenderer::VisitFields(Fields& fields) {
  fields.Value("sortingLayer", sortingLayer_);
  fields.Value("sortingOrder", sortingOrder_);
  fields.Value("maskInteraction", maskInteraction_);
}

// A pixels-per-unit value of zero or less counts as 100, so a 200 pixel sprite is then 2 units
// wide. No sprite gives size zero.
Vector2 SpriteRenderer::Size() const {
  if (!sprite_) return {};
  float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100;
  return sprite_->Size() / ppu;
}

bool SpriteRenderer::Quad(std::shared_ptr<Texture>& texture, Rect& uv, Rect& local, Color& color) const {
  if (!sprite_ || !sprite_->texture) return false;
  texture = sprite_->texture;
  float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
  uv = {sprite_->rect.x / tw, sprite_->rect.y / th, sprite_->rect.width / tw, sprite_->rect.height / th};
  // Starts at the right edge and runs backwards: x 0.25 with width 0.5 becomes x 0.75 with width
  // -0.5.
  if (flipX_) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
  Vector2 size = Size();
  local = {-size.x / 2, -size.y / 2, size.x, size.y};
  color = color_ * (GetMaterial() ? GetMaterial()->GetColor() : Color::White());
  return true;
}

void SpriteRenderer::VisitFields(Fields& fields) {
  WorldRenderer::VisitFields(fields);
  fields.Value("sprite", spritePath_);
  fields.Value("color", color_);
  fields.Value("flipX", flipX_);
  // An empty path leaves the current sprite alone, and writing loads nothing.
  if (fields.IsReading() && !spritePath_.empty()) sprite_ = Sprites::Get().Load(spritePath_);
}

bool MeshRenderer::Quad(std::shared_ptr<Texture>& texture, Rect& uv, Rect& local, Color& color) const {
  const std::shared_ptr<Material>& material = GetMaterial();
  texture = material ? material->GetTexture(textureProperty_) : nullptr;
  // A missing material also leaves texture null, so this return guards the material access below.
  if (!texture) return false;
  uv = {0, 0, 1, 1};
  local = {-size_.x / 2, -size_.y / 2, size_.x, size_.y};
  color = material->GetColor();
  return true;
}

void MeshRenderer::VisitFields(Fields& fields) {
  WorldRenderer::VisitFields(fields);
  fields.Value("size", size_);
  fields.Value("textureProperty", textureProperty_);
}

// Sized by the same rule as SpriteRenderer::Size, except that without a sprite the mask is a 1 by
// 1 unit square. The corners go round the edge in order, so they can serve directly as a clip
// polygon.
void SpriteMask::WorldCorners(Vector2 out[4]) const {
  Vector2 size = sprite_ ? sprite_->Size() / (sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100) : Vector2{1, 1};
  Vector2 h = size / 2;
  const Vector2 local[4] = {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
  Matrix2D m = transform().LocalToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(local[i]);
}

}  // namespace engine
