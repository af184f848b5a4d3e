/*
 * Swaps the costly decoding of an SVG for reading a prepared raster. The SVG's bytes are hashed
 * into a file name, that file is looked for under the rasters' root, and any miss ends in
 * Texture::DecodeContent on the original bytes. Names on disk depend on the exact hash, so
 * changing a constant or step in it orphans the existing rasters and sends their SVGs back to
 * decoding.
 */
#include "engine/assets/svg_rasters.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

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

// `by` must be 1 to 63; a shift by 64 is undefined.
uint64_t Rotate(uint64_t v, int by) { return v << by | v >> (64 - by); }

// Each step is reversible, so two different inputs never give the same output.
uint64_t Mix(uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  k *= 0xc4ceb53ca34e3b85ull;
  return k ^ k >> 33;
}

// A 128-bit content key in the manner of MurmurHash3 (x64, 128 bits). Rasters only need a name that
// changes with the SVG: a digest would start the crypto library at start-up for nothing.
std::array<uint64_t, 2> ContentKey(std::span<const uint8_t> bytes) {
  constexpr uint64_t c1 = 0x87c37b91114253d5ull, c2 = 0x4cf5ad432745937full;
  uint64_t h1 = 0, h2 = 0;
  auto word = [&bytes](size_t at, size_t count) {
    uint64_t v = 0;
    // Assembled lowest byte first, so the key is the same on any byte order and needs no
    // alignment: bytes 01 02 give 0x0201.
    for (size_t i = 0; i < count; ++i) v |= uint64_t{bytes[at + i]} << (8 * i);
    return v;
  };
  const size_t blocks = bytes.size() / 16;
  for (size_t b = 0; b < blocks; ++b) {
    h1 ^= Rotate(word(b * 16, 8) * c1, 31) * c2;
    h1 = (Rotate(h1, 27) + h2) * 5 + 0x52dce729;
    h2 ^= Rotate(word(b * 16 + 8, 8) * c2, 33) * c1;
    h2 = (Rotate(h2, 31) + h1) * 5 + 0x38495ab5;
  }
  // The bytes after the last full block: 44 bytes leave 12, of which the first 8 go to h1 and the
  // other 4 to h2.
  const size_t tail = bytes.size() - blocks * 16;
  if (tail > 8) h2 ^= Rotate(word(blocks * 16 + 8, tail - 8) * c2, 33) * c1;
  if (tail > 0) h1 ^= Rotate(word(blocks * 16, std::min<size_t>(tail, 8)) * c1, 31) * c2;
  // Short words are padded with zeros, so the length keeps inputs apart that differ only in
  // trailing zero bytes.
  h1 ^= bytes.size();
  h2 ^= bytes.size();
  h1 += h2;
  h2 += h1;
  h1 = Mix(h1);
  h2 = Mix(h2);
  h1 += h2;
  h2 += h1;
  return {h1, h2};
}
}  // namespace

std::filesystem::path SvgRasters::Root() const {
  if (root_) return *root_;
  const std::filesystem::path& assets = engine_.GetService<StreamingAssets>().Root();
  // An empty root stays empty; appending to it would give "Rasters" relative to the working
  // directory.
  return assets.empty() ? assets : assets / "Rasters";
}

std::string SvgRasters::RasterName(std::span<const uint8_t> bytes) {
  const std::array<uint64_t, 2> key = ContentKey(bytes);
  // Exactly full: 32 digits, 7 characters of ".raster" and the terminator.
  char name[40];
  std::snprintf(name, sizeof name, "%016llx%016llx.raster", static_cast<unsigned long long>(key[0]),
                static_cast<unsigned long long>(key[1]));
  return name;
}

bool SvgRasters::IsSvg(std::span<const uint8_t> bytes) {
  // SDL takes the size as an int, hence the limit.
  if (ReadImageSize(bytes) || bytes.size() > INT_MAX) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  const bool svg = IMG_isSVG(rw) != 0;
  SDL_RWclose(rw);
  return svg;
}

std::shared_ptr<Texture> SvgRasters::FromRaster(std::span<const uint8_t> bytes) const {
  const std::filesystem::path root = Root();
  // Cheapest test first: without a root nothing is probed or hashed.
  if (root.empty() || !IsSvg(bytes)) return nullptr;
  fileio::ReadResult read = fileio::ReadRegularFile(root / RasterName(bytes), kMaxImageFileBytes);
  // No raster for this SVG is an ordinary case and is not logged.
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
