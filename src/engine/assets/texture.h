// Texture: decoded RGBA pixels in main memory, shared by sprites and glyph runs. Renderers upload a
// texture once and again only when its version changes (video frames), and drop it when it is freed.
// Decoding uses SDL_image (PNG, SVG, JPG) but this header exposes no SDL type.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  // Pixels are 0xAABBGGRR words (bytes R, G, B, A in memory), rows top to bottom.
  Texture(int width, int height, std::vector<uint32_t> pixels);

  // Null with an error log when the file is missing or cannot be decoded. No texture is ever larger than
  // kMaxImagePixels (image_header.h): PNG and JPEG are refused from their header, before decoding.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
  // Decodes encoded image bytes (a downloaded or bundled PNG or JPG); null with an error log when they are
  // not one or claim too many pixels.
  static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, std::string name = "image");
  // The game's own packed content (a shipped bundle, or a downloaded one checked against its manifest
  // hash): SVG is accepted as it is for resource files; PNG and JPEG are checked the same way.
  static std::shared_ptr<Texture> DecodeContent(std::span<const uint8_t> bytes, std::string name);
  static std::shared_ptr<Texture> Solid(int width, int height, uint32_t rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  uint32_t PixelAt(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Replaces the pixels (same size) and bumps the version so renderers upload again.
  void SetPixels(std::vector<uint32_t> pixels);

  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  std::string name;

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
