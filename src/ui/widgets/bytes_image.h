// BytesImage: pictures stored as encoded image bytes in a chapter map's bundle, made into textures and
// shown on sprite or mesh renderers. A picture may come as two files, colour and alpha; the split-alpha
// shader is stood in for on the CPU by merging both into one RGBA texture when it is made.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/offscreen/material.h"
#include "engine/world/world_renderers.h"

// Where the byte assets come from: a loaded bundle answers assets by name.
class BytesAssetSource {
 public:
  virtual ~BytesAssetSource() = default;
  virtual std::optional<std::vector<uint8_t>> LoadBytes(std::string_view assetName) const = 0;
  // Bundles only simulated (an editor mode of the loader): nothing is extracted.
  virtual bool IsSimulated() const { return false; }
};

class BytesImage : public engine::Component {
 public:
  enum class TextureFormat { RGB24, RGBA32 };
  enum class WrapMode { Clamp, Repeat };
  enum class FilterMode { Point, Bilinear };
  struct Info {
    bool seqAlpha = false;
    engine::Ref<engine::GameObject> obj;
    std::string image;
    std::string pname;  // texture property of a mesh renderer's material
  };

  std::vector<Info> infos;
  std::shared_ptr<engine::Texture> texture1, texture2;
  std::shared_ptr<engine::Material> material;
  std::map<engine::WorldRenderer*, engine::Color> fadeable;
  static constexpr const char* SplitAlphaShader = "SplitAlpha/Sprites/Default";

  void InitSync(const BytesAssetSource& bundle);
  // Null (with the warning "Bytes image create texture failed " + byte count) when the bytes are no image.
  static std::shared_ptr<engine::Texture> Texture2DFromBytes(std::string_view assetName,
                                                             const std::vector<uint8_t>& bytes, TextureFormat format,
                                                             WrapMode wrap, FilterMode filter);
  // Colour from the first picture, alpha from the second's red channel (sampled to the first's size).
  static std::shared_ptr<engine::Texture> MergeSplitAlpha(const engine::Texture& color, const engine::Texture& alpha);

 private:
  void Prepare();
  void Extract(const Info& info, const BytesAssetSource& bundle);

  std::vector<std::shared_ptr<engine::Texture>> ownedTextures_;
  std::vector<std::shared_ptr<engine::Material>> ownedMaterials_;
};
