// SplineRenderer: draws its spline as a textured stroke of `width` world units, only the part between
// its clip start and clip end (fractions of the arc length). The texture repeats along the path every
// `tileLength` units of arc length, so a path drawn further keeps its pattern where it was.
#pragma once

#include "engine/world/spline.h"
#include "engine/world/world_renderers.h"

namespace engine {

class SplineRenderer : public WorldRenderer {
 public:
  float ClipStart() const { return clipStart_; }
  float ClipEnd() const { return clipEnd_; }
  void SetClipRange(float start, float end);
  float Width() const { return width_; }
  void SetWidth(float width) { Assign(width_, width); }
  void SetSprite(std::shared_ptr<Sprite> sprite) { Assign(sprite_, std::move(sprite)); }
  void SetColor(Color c) { Assign(color_, c); }
  void SetTileLength(float length) { Assign(tileLength_, length); }
  // The spline on the same object unless the scene names one.
  Spline* GetSpline() const;

  bool Quad(std::shared_ptr<Texture>&, Rect&, Rect&, Color&) const override { return false; }
  bool Mesh(WorldMesh& mesh) const override;
  void VisitFields(Fields& fields) override;

 private:
  Ref<Spline> spline_;
  std::shared_ptr<Sprite> sprite_;
  std::string spritePath_;
  Color color_ = Color::White();
  float width_ = 0.3f;
  float tileLength_ = 0.6f;
  float clipStart_ = 0;
  float clipEnd_ = 1;
};

// Puts its object on a spline at a fraction of the arc length. Placing never fires triggers: this
// follower has none, and callers that ask for that are served by the same call.
class SplineFollower : public Component {
 public:
  Spline* GetSpline() const { return spline_.Get(); }
  void SetSpline(Spline* spline) { spline_ = spline; }
  float Percent() const { return percent_; }
  void SetPercent(float percent, bool fireTriggers = false);

  void VisitFields(Fields& fields) override;

 private:
  Ref<Spline> spline_;
  float percent_ = 0;
};

}  // namespace engine
