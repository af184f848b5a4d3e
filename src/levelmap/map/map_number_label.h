// MapNumberLabel: a line of text drawn in the map's world space, so it moves, scales and hides with
// the map object that carries it (a group point's number). The run is drawn by the font at
// `fontSize` pixels and placed at `pixelsPerUnit`, centred on its object, like a sprite.
#pragma once

#include <memory>
#include <string>

#include "engine/world/world_renderers.h"

namespace engine {
class Font;
}

class MapNumberLabel : public engine::WorldRenderer {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  engine::Color GetColor() const { return color_; }
  void SetColor(engine::Color c) { color_ = c; }

  bool Quad(std::shared_ptr<engine::Texture>& texture, engine::Rect& uv, engine::Rect& local,
            engine::Color& color) const override;
  void VisitFields(engine::Fields& fields) override;

 private:
  std::shared_ptr<engine::Font> Font() const;

  std::string text_;
  std::string fontName_;
  int fontSize_ = 40;
  float pixelsPerUnit_ = 100;
  engine::Color color_ = engine::Color::White();
  mutable std::shared_ptr<engine::Font> font_;
};
