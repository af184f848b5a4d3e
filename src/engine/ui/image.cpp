/*
 * Builds the meshes for sprites and whole textures from the rect, the sprite's pixel rect and the
 * fill settings. Populate first settles the rect to draw in and the sprite's texture coordinates,
 * then hands both to the sliced, filled or plain path. All paths work in local space with y up,
 * while texture v runs down, so each one flips the vertical axis somewhere. The override sprite,
 * while set, decides the size, aspect and texture.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

Rect SpriteUv(const Sprite& s) {
  float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
  return {s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
}

// Where the ray from the rect's centre at `angle` (radians, 0 = right, counter-clockwise) leaves it.
Vector2 RectEdgePoint(Rect r, float angle) {
  Vector2 c = r.Center();
  float dx = std::cos(angle), dy = std::sin(angle);
  // tx and ty are the distances along the ray to the side edges and to the top or bottom edge; the
  // nearer one is where the ray leaves. A ray almost parallel to an edge gets a huge distance
  // instead of a division by zero. In a 100 by 50 rect at angle 0, tx is 50 and ty is 1e30, so the
  // point lies 50 right of the centre.
  float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetSprite(std::string_view path) {
  std::string copy(path);  // `path` may view spritePath_ itself
  spritePath_ = std::move(copy);
  sprite_ = spritePath_.empty() ? nullptr : Sprites::Get().Load(spritePath_);
  MarkChanged();
}

void Image::SetNativeSize() {
  const auto& s = ActiveSprite();
  RectTransform* rect = GetRectTransform();
  if (!s || !rect) return;
  // With both anchors at one point, the size delta alone gives the size.
  rect->SetAnchorMax(rect->AnchorMin());
  // A 64 pixel sprite becomes 64 units at 100 pixels per unit, and 32 at 200.
  rect->SetSizeDelta(s->Size() * (100.f / s->pixelsPerUnit));
}

Rect Image::DrawRect() const {
  Rect r = GetRectTransform() ? GetRectTransform()->GetRect() : Rect{};
  const auto& s = ActiveSprite();
  // Sliced images stretch by design of their borders, so they keep the full rect; the height
  // checks guard the divisions below.
  if (!preserveAspect_ || !s || type_ == Type::Sliced || s->rect.height <= 0 || r.height <= 0) return r;
  float spriteAspect = s->rect.width / s->rect.height;
  if (r.width / r.height > spriteAspect) {
    // The rect is too wide, so the height stays and the width is centred: a square sprite in a 200
    // by 100 rect is drawn 100 wide, starting 50 in.
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / spriteAspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::Populate(UiMesh& mesh) {
  Rect r = DrawRect();
  const auto& s = ActiveSprite();
  std::shared_ptr<Texture> texture = s ? s->texture : nullptr;
  Rect uv = s ? SpriteUv(*s) : Rect{0, 0, 1, 1};
  // A sliced image whose sprite has no border falls through to the plain quad.
  if (type_ == Type::Sliced && s && s->HasBorder()) PopulateSliced(mesh, *s, r, uv);
  else if (type_ == Type::Filled) PopulateFilled(mesh, texture, r, uv);
  else mesh.AddQuad(texture, r, uv, color_);
}

void Image::PopulateSliced(UiMesh& mesh, const Sprite& s, Rect r, Rect uv) {
  float unit = 100.f / s.pixelsPerUnit;
  float left = s.borderLeft * unit, right = s.borderRight * unit;
  float bottom = s.borderBottom * unit, top = s.borderTop * unit;
  // A rect smaller than its borders shrinks them proportionally.
  if (left + right > r.width && left + right > 0) {
    // With borders of 20 and 40 in a width of 30, k is 0.5 and they become 10 and 20, leaving
    // nothing for the middle column. Height is scaled on its own, so corners may change shape.
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
  float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // Texture cuts use the unscaled border pixels, so a shrunken border still shows its whole strip
  // of the sprite.
  float us[4] = {uv.x, uv.x + s.borderLeft / tw, uv.x + uv.width - s.borderRight / tw, uv.x + uv.width};
  // Texture v runs top to bottom, local y bottom to top.
  float vs[4] = {uv.y + uv.height, uv.y + uv.height - s.borderBottom / th, uv.y + s.borderTop / th, uv.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect local = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
      // Patches with no area are dropped, such as the sides of a sprite that has only top and
      // bottom borders.
      if (local.width <= 0 || local.height <= 0) continue;
      Rect patchUv = Rect::MinMax(us[col], vs[row + 1], us[col + 1], vs[row]);
      mesh.AddQuad(s.texture, local, patchUv, color_);
    }
  }
}

void Image::PopulateFilled(UiMesh& mesh, const std::shared_ptr<Texture>& texture, Rect r, Rect uv) {
  // An empty fill adds nothing, which also keeps the radial code from dividing by a zero sweep.
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect local = r, part = uv;
    float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
      // Geometry and texture are cut by the same fraction, so the sprite is uncovered rather than
      // squeezed. At 0.25 a 200 wide rect draws 50 units; from origin 1 they are the last 50,
      // showing the last quarter of the sprite.
      local.width = r.width * f;
      part.width = uv.width * f;
      if (fillOrigin_ == 1) {
        local.x = r.xMax() - local.width;
        part.x = uv.x + uv.width - part.width;
      }
    } else {
      local.height = r.height * f;
      part.height = uv.height * f;
      if (fillOrigin_ == 1) local.y = r.yMax() - local.height;
      else part.y = uv.y + uv.height - part.height;  // the bottom of the sprite is the bottom of the texture rect
    }
    mesh.AddQuad(texture, local, part, color_);
    return;
  }
  // Radial: a fan from the centre, starting at the origin side and sweeping by the amount.
  const float startAngles[4] = {-math::kPi / 2, 0, math::kPi / 2, math::kPi};
  // The clamp keeps an out of range origin from indexing past the table.
  float start = startAngles[std::clamp(fillOrigin_, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise fill sweeps by a negative angle.
  float sweep = 2 * math::kPi * fillAmount_ * (fillClockwise_ ? -1.f : 1.f);
  int steps = std::max(4, static_cast<int>(std::ceil(64 * fillAmount_)));
  auto toUv = [&](Vector2 p) {
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0, fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return Vector2{uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height};
  };
  // Sample points along the sweep, plus the rect's corners so the outline follows its edges.
  std::vector<float> fractions;
  for (int i = 0; i <= steps; ++i) fractions.push_back(static_cast<float>(i) / steps);
  for (Vector2 corner : {Vector2{r.xMax(), r.yMax()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMin(), r.yMin()},
                         Vector2{r.xMax(), r.yMin()}}) {
    float a = std::atan2(corner.y - r.Center().y, corner.x - r.Center().x);
    // Measures how far the corner lies from the start in the sweep's direction; adding two full
    // turns keeps the value positive for fmod. For a square filled clockwise from the bottom by
    // 0.5, the bottom-left corner is an eighth of a turn away, giving f = 0.25, while the
    // bottom-right gives 1.75 and is left out.
    float turned = std::fmod((a - start) * (fillClockwise_ ? -1.f : 1.f) + 4 * math::kPi, 2 * math::kPi);
    float f = turned / std::fabs(sweep);
    if (f > 0 && f < 1) fractions.push_back(f);
  }
  // The fan joins neighbouring points, so the corners must be sorted in among the samples.
  std::sort(fractions.begin(), fractions.end());
  UiMesh::Batch& b = mesh.BatchFor(texture);
  int center = static_cast<int>(b.vertices.size());
  Vector2 c = r.Center();
  b.vertices.push_back({c, color_, toUv(c)});
  for (size_t i = 0; i < fractions.size(); ++i) {
    Vector2 p = RectEdgePoint(r, start + sweep * fractions[i]);
    b.vertices.push_back({p, color_, toUv(p)});
    if (i > 0) {
      int n = static_cast<int>(b.vertices.size());
      // Every point after the first closes a triangle with the centre and the point before it.
      b.indices.insert(b.indices.end(), {center, n - 2, n - 1});
    }
  }
}

void Image::VisitFields(Fields& fields) {
  Graphic::VisitFields(fields);
  fields.Value("sprite", spritePath_);
  // Reading loads the sprite at once, so the path and the sprite agree after a scene is read.
  if (fields.IsReading()) SetSprite(std::string_view(spritePath_));
  fields.Value("imageType", type_);  // "type" names the component in scene files
  fields.Value("fillMethod", fillMethod_);
  fields.Value("fillOrigin", fillOrigin_);
  fields.Value("fillAmount", fillAmount_);
  fields.Value("fillClockwise", fillClockwise_);
  fields.Value("preserveAspect", preserveAspect_);
}

void RawImage::Populate(UiMesh& mesh) {
  // Without a rect transform nothing is drawn; without a texture the quad is a flat colour.
  if (RectTransform* rect = GetRectTransform()) mesh.AddQuad(texture_, rect->GetRect(), uvRect_, color_);
}

void RawImage::VisitFields(Fields& fields) {
  Graphic::VisitFields(fields);
  fields.Value("uvRect", uvRect_);
}

}  // namespace engine
