// World-space renderers: sprites and textured quads placed by their transforms in world units, drawn
// by the cameras that see them in (sorting layer, sorting order, hierarchy) order. A sprite mask
// limits the renderers that ask for it, within its sorting range, to its sprite's rectangle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/offscreen/material.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Triangles in local world units, for a renderer that is more than one quad (a stroked path).
struct WorldMesh {
  std::shared_ptr<Texture> texture;
  std::vector<Vector2> positions;
  std::vector<Vector2> uvs;  // from the texture's top-left
  std::vector<int> indices;
  Color color = Color::White();
};

class WorldRenderer : public Component {
 public:
  const std::string& SortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

  // The texture, its part (uv from the top-left) and the quad in local world units; false: nothing to draw.
  virtual bool Quad(std::shared_ptr<Texture>& texture, Rect& uv, Rect& local, Color& color) const = 0;
  // Asked when Quad has nothing: the triangles to draw; false: nothing.
  virtual bool Mesh(WorldMesh& mesh) const { return false; }

  void VisitFields(Fields& fields) override;

 private:
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
  std::shared_ptr<Material> material_;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

class SpriteRenderer : public WorldRenderer {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  // Size in world units: the sprite's pixels over its pixels per unit.
  Vector2 Size() const;

  bool Quad(std::shared_ptr<Texture>& texture, Rect& uv, Rect& local, Color& color) const override;
  void VisitFields(Fields& fields) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::string spritePath_;
  Color color_ = Color::White();
  bool flipX_ = false;
};

// A textured quad of `size` world units centred on its object; the texture is its material's property
// `TextureProperty` ("_MainTex" unless set), the colour its material's colour.
class MeshRenderer : public WorldRenderer {
 public:
  Vector2 QuadSize() const { return size_; }
  void SetQuadSize(Vector2 size) { size_ = size; }
  const std::string& TextureProperty() const { return textureProperty_; }
  void SetTextureProperty(std::string name) { textureProperty_ = std::move(name); }

  bool Quad(std::shared_ptr<Texture>& texture, Rect& uv, Rect& local, Color& color) const override;
  void VisitFields(Fields& fields) override;

 private:
  Vector2 size_{1, 1};
  std::string textureProperty_ = "_MainTex";
};

class SpriteMask : public Component {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // With a custom range the mask acts on sorting orders in (back, front]; otherwise on every order.
  bool IsCustomRangeActive() const { return customRange_; }
  void SetCustomRange(int back, int front) { customRange_ = true, back_ = back, front_ = front; }
  int BackSortingOrder() const { return back_; }
  int FrontSortingOrder() const { return front_; }
  bool Affects(int sortingOrder) const { return !customRange_ || (sortingOrder > back_ && sortingOrder <= front_); }
  // World-space corners of the sprite's rectangle (bottom-left, top-left, top-right, bottom-right).
  void WorldCorners(Vector2 out[4]) const;

 private:
  std::shared_ptr<Sprite> sprite_;
  bool customRange_ = false;
  int back_ = 0;
  int front_ = 0;
};

}  // namespace engine
