// Sprites: a named rectangle of a texture with the borders that sliced images keep unscaled, and the
// library that loads them by resource path ("Textures/Panel" finds Panel.png or Panel.svg) and atlases
// by name ("Textures/words" is a folder whose images are its sprites, looked up by file stem).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/texture.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  // pixels in the texture, x, y from its top-left corner
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // pixels, for sliced drawing
  float pixelsPerUnit = 100;

  Vector2 Size() const { return rect.Size(); }
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
};

class SpriteAtlas {
 public:
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }
  void Add(std::shared_ptr<Sprite> sprite) { sprites_[sprite->name] = std::move(sprite); }

 private:
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

class Bundle;

class Sprites final : public EngineService {
 public:
  // While one lives, paths that its bundle holds load from the bundle (a chapter's template names its
  // own sprites); other paths still come from the resources folder.
  class BundleScope {
   public:
    explicit BundleScope(std::shared_ptr<Bundle> bundle);
    ~BundleScope();
    BundleScope(const BundleScope&) = delete;
    BundleScope& operator=(const BundleScope&) = delete;

   private:
    std::shared_ptr<Bundle> previous_;
  };

  explicit Sprites(Engine& engine) : engine_(engine) {}
  static Sprites& Get() { return Engine::Current().GetService<Sprites>(); }

  // "Textures/Panel" or, inside an atlas, "Textures/words:apple". Null (one warning per path) when missing.
  // A sprite file may carry slice borders in a sidecar "Panel.border.json": {"border": [l, b, r, t]}.
  std::shared_ptr<Sprite> Load(std::string_view path);
  std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);
  // The path a sprite was loaded by (an atlas's "Textures/words:apple" too), so a copy of what holds it
  // can load it back; its name when it was not loaded by path (a bundle's sprite is named by its path).
  std::string PathOf(const Sprite& sprite) const;

  // Sprites that nothing but this library holds stay loaded up to this many bytes of pixels, the least
  // recently asked for going first, so a long session does not keep every screen's art it ever showed.
  static constexpr size_t kUnheldBudgetBytes = 8u << 20;
  size_t LoadedCount() const { return sprites_.size(); }

 private:
  struct Cached {
    std::shared_ptr<Sprite> sprite;
    uint64_t lastAsked = 0;
  };
  void ReleaseUnheld();

  Engine& engine_;
  std::shared_ptr<Bundle> bundle_;
  std::map<std::string, Cached, std::less<>> sprites_;
  uint64_t asks_ = 0;
  std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases_;
};

}  // namespace engine
