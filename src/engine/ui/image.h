// Image: a sprite (or a flat colour when it has none) drawn simple, nine-sliced, or filled by an
// amount (horizontal, vertical or radial, for progress bars and cool-down dials). RawImage draws a
// whole texture, such as a video frame.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  using FillOrigin = int;

  // Sprite
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { Assign(sprite_, std::move(sprite)); }
  // Loads by resource path ("Textures/Panel", "Textures/words:apple"); a missing sprite clears it.
  void SetSprite(std::string_view path);
  // Shown in place of the sprite while set.
  const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { Assign(overrideSprite_, std::move(sprite)); }
  const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
  // Sizes the rect to the sprite's pixels (canvas units at the reference pixels per unit).
  void SetNativeSize();

  // Drawing mode
  Type GetType() const { return type_; }
  void SetType(Type t) { Assign(type_, t); }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { Assign(fillMethod_, m); }
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { Assign(fillOrigin_, o); }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { Assign(fillAmount_, math::Clamp01(amount)); }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { Assign(fillClockwise_, on); }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { Assign(preserveAspect_, on); }

  void Populate(UiMesh& mesh) override;
  void VisitFields(Fields& fields) override;

 private:
  Rect DrawRect() const;
  void PopulateSliced(UiMesh& mesh, const Sprite& sprite, Rect r, Rect uv);
  void PopulateFilled(UiMesh& mesh, const std::shared_ptr<Texture>& texture, Rect r, Rect uv);

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> overrideSprite_;
  std::string spritePath_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { Assign(texture_, std::move(texture)); }
  // The part of the texture shown, 0..1, x, y from the top-left.
  Rect UvRect() const { return uvRect_; }
  void SetUvRect(Rect uv) { Assign(uvRect_, uv); }

  void Populate(UiMesh& mesh) override;
  void VisitFields(Fields& fields) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
