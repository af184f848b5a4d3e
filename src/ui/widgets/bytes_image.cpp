/*
 * Loads encoded pictures from a bundle and puts them on the renderers of the listed objects.
 * InitSync hides all the targets first, extracts each entry in turn, and then activates the
 * objects whose renderers were recorded in fadeable. An entry whose bytes are missing returns
 * before that record is made, so its object stays hidden. Textures and materials made on the way
 * are held in the owned lists, because texture1, texture2 and material only keep the latest split
 * picture.
 */
#include "ui/widgets/bytes_image.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/offscreen/render_texture.h"

namespace {

// A sprite renderer wins when the object has both kinds; the result is null when it has neither.
engine::WorldRenderer* RendererOf(engine::GameObject& o) {
  if (auto* s = o.GetComponent<engine::SpriteRenderer>()) return s;
  return o.GetComponent<engine::MeshRenderer>();
}

}  // namespace

std::shared_ptr<engine::Texture> BytesImage::Texture2DFromBytes(std::string_view assetName,
                                                                const std::vector<uint8_t>& bytes,
                                                                TextureFormat format, WrapMode, FilterMode) {
  std::shared_ptr<engine::Texture> t =
      bytes.empty() ? nullptr : engine::Texture::Decode(bytes, "__kiv_dyn_" + std::string(assetName));
  if (!t) {
    engine::Log::Warning("Bytes image create texture failed " + std::to_string(bytes.size()));
    return nullptr;
  }
  t->name = "__kiv_dyn_" + std::string(assetName);
  if (format == TextureFormat::RGB24) {
    std::vector<uint32_t> p = t->Pixels();
    // The top byte of a pixel is its alpha, so an RGB24 picture is made opaque: 0x40336699 becomes
    // 0xFF336699.
    for (uint32_t& v : p) v |= 0xFF000000;
    t->SetPixels(std::move(p));
  }
  return t;
}

std::shared_ptr<engine::Texture> BytesImage::MergeSplitAlpha(const engine::Texture& color, const engine::Texture& alpha) {
  std::vector<uint32_t> p = color.Pixels();
  int w = color.Width(), h = color.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Equal sizes read the matching pixel exactly. Otherwise the pixel centre is mapped to 0..1:
      // x = 1 in a colour picture 4 wide samples the alpha picture at 1.5 / 4 = 0.375.
      uint32_t a = alpha.Width() == w && alpha.Height() == h
                       ? alpha.PixelAt(x, y)
                       : engine::SampleBilinear(alpha, (x + 0.5f) / w, (y + 0.5f) / h);
      uint32_t& c = p[static_cast<size_t>(y) * w + x];
      // Keeps the three colour bytes and replaces the top one with the low byte of the sample:
      // 0xFF336699 with a low byte of 0x80 gives 0x80336699.
      c = (c & 0x00FFFFFF) | (a & 0xFF) << 24;
    }
  auto merged = std::make_shared<engine::Texture>(w, h, std::move(p));
  merged->name = color.name;
  return merged;
}

void BytesImage::InitSync(const BytesAssetSource& bundle) {
  engine::Log::Info("[BytesImage] InitSync ");
  // A simulated bundle skips the hiding as well as the extraction, so the scene's objects keep the
  // state and pictures they came with.
  if (!bundle.IsSimulated()) {
    Prepare();
    for (const Info& info : infos) Extract(info, bundle);
  }
  for (auto& [renderer, color] : fadeable) renderer->gameObject().SetActive(true);
}

void BytesImage::Prepare() {
  engine::Log::Info("[BytesImage] Prepare ");
  for (const Info& info : infos)
    if (engine::GameObject* o = info.obj.Get()) o->SetActive(false);
}

void BytesImage::Extract(const Info& info, const BytesAssetSource& bundle) {
  engine::Log::Info("[BytesImage] Extract ");
  engine::GameObject* obj = info.obj.Get();
  if (!obj) {
    engine::Log::Warning("Bytes image obj null " + info.image);
    return;
  }
  engine::WorldRenderer* renderer = RendererOf(*obj);
  if (info.seqAlpha) {
    engine::Log::Info("[BytesImage] Extract if seqAlpha");
    std::optional<std::vector<uint8_t>> rgb = bundle.LoadBytes(info.image + "_RGB.bytes");
    if (!rgb) {
      engine::Log::Warning("Bytes image not found RGB" + info.image);
      return;
    }
    std::optional<std::vector<uint8_t>> a = bundle.LoadBytes(info.image + "_A.bytes");
    if (!a) {
      engine::Log::Warning("Bytes image not found A" + info.image);
      return;
    }
    texture1 = Texture2DFromBytes(info.image + "_RGB.bytes", *rgb, TextureFormat::RGB24, WrapMode::Clamp,
                                  FilterMode::Bilinear);
    // RGB24 also suits the alpha file: forcing its top byte to 255 leaves the low byte, the one
    // MergeSplitAlpha reads, untouched.
    texture2 = Texture2DFromBytes(info.image + "_A.bytes", *a, TextureFormat::RGB24, WrapMode::Clamp,
                                  FilterMode::Point);
    material = std::make_shared<engine::Material>(SplitAlphaShader);
    material->SetTexture("_MainTex", texture1);
    material->SetTexture("_AlphaTex", texture2);
    ownedMaterials_.push_back(material);
    for (auto& t : {texture1, texture2})
      if (t) ownedTextures_.push_back(t);
    // The merged picture goes to a sprite renderer only when both halves decoded; if either
    // failed, the sprite already there stays.
    if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>(); sprite && texture1 && texture2) {
      std::shared_ptr<engine::Texture> merged = MergeSplitAlpha(*texture1, *texture2);
      ownedTextures_.push_back(merged);
      sprite->SetMaterial(material);
      sprite->SetSprite(engine::Sprite::FromTexture(merged, info.image));
    }
  } else {
    engine::Log::Info("[BytesImage] Extract else");
    std::optional<std::vector<uint8_t>> bytes = bundle.LoadBytes(info.image);
    if (!bytes) {
      engine::Log::Warning("Bytes image not found " + info.image);
      return;
    }
    std::shared_ptr<engine::Texture> t =
        Texture2DFromBytes(info.image, *bytes, TextureFormat::RGBA32, WrapMode::Clamp, FilterMode::Bilinear);
    if (t) ownedTextures_.push_back(t);
    if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) {
      // A failed decode clears the sprite here, while the mesh branch below keeps its current
      // texture and logs a warning.
      sprite->SetSprite(t ? engine::Sprite::FromTexture(t, info.image) : nullptr);
    } else if (auto* mesh = obj->GetComponent<engine::MeshRenderer>()) {
      // A mesh without a material gets a new one first, so that SetTexture has something to write
      // to.
      if (!mesh->GetMaterial()) mesh->SetMaterial(std::make_shared<engine::Material>());
      if (t)
        mesh->GetMaterial()->SetTexture(info.pname, t);
      else
        engine::Log::Warning("Bytes texture failed " + info.image);
    }
  }
  // Runs after the branches above so that the colour comes from the material the renderer ends up
  // with, or white without one. Being in this map is also what makes InitSync show the object
  // again, even when its picture failed to decode.
  if (renderer)
    fadeable[renderer] = renderer->GetMaterial() ? renderer->GetMaterial()->GetColor() : engine::Color::White();
}
