/*
 * Turns a string into one textured quad for the world renderer. The font is looked up on first use
 * and kept, the run is rendered to a texture, and that texture's pixel size becomes a rectangle
 * around the object's origin.
 */
#include "levelmap/map/map_number_label.h"

#include "engine/assets/font.h"
#include "engine/assets/texture.h"
#include "engine/core/fields.h"

std::shared_ptr<engine::Font> MapNumberLabel::Font() const {
  if (!font_) font_ = fontName_.empty() ? engine::Fonts::Get().Default() : engine::Fonts::Get().Load(fontName_);
  return font_;
}

bool MapNumberLabel::Quad(std::shared_ptr<engine::Texture>& texture, engine::Rect& uv, engine::Rect& local,
                          engine::Color& color) const {
  std::shared_ptr<engine::Font> font = text_.empty() ? nullptr : Font();
  texture = font ? font->RenderRun(text_, fontSize_) : nullptr;
  if (!texture) return false;
  // A zero or negative density falls back to 100, which keeps the division valid. At 100, a 200 by
  // 40 texture gives a 2 by 0.4 rectangle starting at (-1, -0.2).
  const float ppu = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 100;
  const float w = static_cast<float>(texture->Width()) / ppu, h = static_cast<float>(texture->Height()) / ppu;
  uv = {0, 0, 1, 1};
  local = {-w / 2, -h / 2, w, h};
  color = color_;
  return true;
}

void MapNumberLabel::VisitFields(engine::Fields& fields) {
  WorldRenderer::VisitFields(fields);
  fields.Value("text", text_);
  fields.Value("font", fontName_);
  // The cached font belongs to the old name, so reading drops it and the next Font() loads the new
  // one.
  if (fields.IsReading()) font_.reset();
  fields.Value("fontSize", fontSize_);
  fields.Value("pixelsPerUnit", pixelsPerUnit_);
  fields.Value("color", color_);
}
