// UiPolyline: a UI graphic that draws straight segments through a list of points in its rect's local
// space, each a band of the given thickness, textured along its length (the texture's left quarter
// and right quarter are the caps, the middle half stretches), tinted by the colour; with end caps
// the line runs on by half a thickness at both ends. Fewer than two points draw nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiPolyline : public Graphic {
 public:
  const std::vector<Vector2>& Points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  float Thickness() const { return thickness_; }
  void SetThickness(float t) { Assign(thickness_, t); }
  bool EndCaps() const { return endCaps_; }
  void SetEndCaps(bool on) { Assign(endCaps_, on); }
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { Assign(sprite_, std::move(sprite)); }

  void Populate(UiMesh& mesh) override;
  void VisitFields(Fields& fields) override;

 private:
  std::vector<Vector2> points_;
  float thickness_ = 20;
  bool endCaps_ = true;
  std::shared_ptr<Sprite> sprite_;
  std::string spritePath_;
};

}  // namespace engine
