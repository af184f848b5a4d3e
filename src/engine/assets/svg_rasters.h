// SVG rasters: the shipped SVG images rasterised ahead of time by the build (tools/svg_raster) into
// raster files (raster_file.h) named after a key of the SVG's content, so that loading one writes out
// its runs of pixels instead of parsing and rasterising vector art. The SVG stays the source: an edited
// file has a new key and loads as SVG until the build rasterises it again, and a missing or broken
// raster also falls back to the SVG.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/engine.h"

namespace engine {

class Texture;

class SvgRasters final : public EngineService {
 public:
  explicit SvgRasters(Engine& engine) : engine_(engine) {}
  static SvgRasters& Get() { return Engine::Current().GetService<SvgRasters>(); }

  // The rasters' folder: "Rasters" in the streaming assets unless set (an empty path turns them off).
  std::filesystem::path Root() const;
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  // Texture::Load and Texture::DecodeContent, taking an SVG's pixels from its raster when there is one.
  std::shared_ptr<Texture> Load(const std::filesystem::path& file) const;
  std::shared_ptr<Texture> DecodeContent(std::span<const uint8_t> bytes, std::string name) const;

  // The raster's file name for SVG bytes: 32 hexadecimal digits of a 128-bit key of them, then ".raster".
  static std::string RasterName(std::span<const uint8_t> bytes);
  // Whether `bytes` are an SVG document rather than a PNG or JPEG image.
  static bool IsSvg(std::span<const uint8_t> bytes);

 private:
  std::shared_ptr<Texture> FromRaster(std::span<const uint8_t> bytes) const;

  Engine& engine_;
  std::optional<std::filesystem::path> root_;
};

}  // namespace engine
