#include "engine/assets/svg_rasters.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

#include "engine/assets/hash128.h"
#include "engine/assets/image_header.h"
#include "engine/assets/raster_file.h"
#include "engine/assets/streaming_assets.h"
#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"

namespace engine {
namespace {
constexpr size_t kMaxImageFileBytes = size_t{64} << 20;

std::span<const uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
}  // namespace

std::filesystem::path SvgRasters::Root() const {
  if (root_) return *root_;
  const std::filesystem::path& assets = engine_.GetService<StreamingAssets>().Root();
  return assets.empty() ? assets : assets / "Rasters";
}

std::string SvgRasters::RasterName(std::span<const uint8_t> bytes) {
  return Hash128::OfContent({reinterpret_cast<const char*>(bytes.data()), bytes.size()}).ToString() + ".raster";
}

bool SvgRasters::IsSvg(std::span<const uint8_t> bytes) {
  if (ReadImageSize(bytes) || bytes.size() > INT_MAX) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  const bool svg = IMG_isSVG(rw) != 0;
  SDL_RWclose(rw);
  return svg;
}

std::shared_ptr<Texture> SvgRasters::FromRaster(std::span<const uint8_t> bytes) const {
  const std::filesystem::path root = Root();
  if (root.empty() || !IsSvg(bytes)) return nullptr;
  fileio::ReadResult read = fileio::ReadRegularFile(root / RasterName(bytes), kMaxImageFileBytes);
  if (!read) return nullptr;
  auto texture = rasterfile::Decode(AsBytes(read.text));
  if (!texture) Log::Warning("[SvgRasters] " + RasterName(bytes) + " is not a whole raster file: the SVG is decoded");
  return texture;
}

std::shared_ptr<Texture> SvgRasters::Load(const std::filesystem::path& file) const {
  fileio::ReadResult read = fileio::ReadRegularFile(file, kMaxImageFileBytes);
  if (!read) {
    Log::Error("[Texture] cannot load " + file.string() + ": " + read.error);
    return nullptr;
  }
  auto texture = FromRaster(AsBytes(read.text));
  if (!texture) texture = Texture::DecodeContent(AsBytes(read.text), file.string());
  if (texture) texture->name = file.stem().string();
  return texture;
}

std::shared_ptr<Texture> SvgRasters::DecodeContent(std::span<const uint8_t> bytes, std::string name) const {
  auto texture = FromRaster(bytes);
  if (!texture) return Texture::DecodeContent(bytes, std::move(name));
  texture->name = std::move(name);
  return texture;
}

}  // namespace engine
