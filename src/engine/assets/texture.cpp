/*
 * Decodes image bytes into RGBA textures. The public loaders differ in where the bytes come from
 * and whether SVG is allowed, and share one path: read the size from the header, pick the decoder,
 * check the decoded size, convert to one pixel format. Each failure logs and returns null. Every
 * texture gets its own id, and its version rises only when its pixels are replaced.
 */
#include "engine/assets/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "engine/assets/image_header.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"

namespace engine {
namespace {
// Atomic so that textures built on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)), id_(nextTextureId++) {
  // Makes the buffer match the size whatever was passed: missing pixels become 0, transparent
  // black, and extra ones are dropped.
  pixels_.resize(static_cast<size_t>(width_) * height_);
}

void Texture::SetPixels(std::vector<uint32_t> pixels) {
  // Only the pixel count is compared, as width and height never change after construction.
  if (pixels.size() != pixels_.size()) {
    Log::Error("[Texture] " + name + ": new pixels do not match the size");
    return;
  }
  pixels_ = std::move(pixels);
  ++version_;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint32_t rgba) {
  return std::make_shared<Texture>(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, rgba));
}

namespace {

constexpr size_t kMaxImageFileBytes = size_t{64} << 20;

// Takes ownership of `loaded` (any format) and returns its pixels as a texture.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& what) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  // The converted surface is separate, so the source is freed before the check and the failure
  // path has nothing left to release.
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("[Texture] cannot convert " + what + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * rgba->h);
  // Copied row by row because a surface's pitch may be wider than its w * 4 bytes of pixels.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return texture;
}

// Decodes after the header check (PNG, JPEG) or, for the game's own SVG files, checks the size of what
// was rasterised; either way no texture is larger than kMaxImagePixels.
std::shared_ptr<Texture> DecodeChecked(std::span<const uint8_t> bytes, const std::string& what, bool allowSvg) {
  std::optional<ImageSize> claimed = ReadImageSize(bytes);
  // Refusing here keeps a small file with a huge claimed size from making the decoder allocate for
  // it.
  if (claimed && !IsAcceptedImageSize(*claimed)) {
    Log::Error("[Texture] " + what + " claims " + std::to_string(claimed->width) + " x " +
               std::to_string(claimed->height) + " pixels, more than " + std::to_string(kMaxImagePixels));
    return nullptr;
  }
  SDL_RWops* rw = bytes.size() <= INT_MAX ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
  // Without a PNG or JPEG header the only way on is an allowed SVG. IMG_isSVG puts the stream back
  // where it was, so the loader below still starts at the beginning.
  if (!claimed && !(allowSvg && rw && IMG_isSVG(rw))) {
    if (rw) SDL_RWclose(rw);
    Log::Error("[Texture] cannot decode " + what + ": not a whole PNG or JPEG image");
    return nullptr;
  }
  // The decoder of the kind the header showed: SDL_image's own guess from the contents would let a crafted
  // JPEG reach the SVG parser.
  SDL_Surface* loaded = nullptr;
  if (rw) {
    const std::string_view kind = claimed ? claimed->kind : "SVG";
    loaded = kind == "PNG" ? IMG_LoadPNG_RW(rw) : kind == "JPG" ? IMG_LoadJPG_RW(rw) : IMG_LoadSVG_RW(rw);
    // The typed loaders leave the stream open, so it is closed here whether or not decoding
    // worked.
    SDL_RWclose(rw);
  }
  if (!loaded) {
    Log::Error("[Texture] cannot decode " + what + ": " + IMG_GetError());
    return nullptr;
  }
  // An SVG has no claimed size, so this is its first size check.
  if (!IsAcceptedImageSize({loaded->w, loaded->h, ""})) {
    SDL_FreeSurface(loaded);
    Log::Error("[Texture] " + what + " is larger than " + std::to_string(kMaxImagePixels) + " pixels");
    return nullptr;
  }
  return FromSurface(loaded, what);
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
  fileio::ReadResult read = fileio::ReadRegularFile(file, kMaxImageFileBytes);
  if (!read) {
    Log::Error("[Texture] cannot load " + file.string() + ": " + read.error);
    return nullptr;
  }
  auto bytes = std::as_bytes(std::span(read.text));
  auto texture = DecodeChecked({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, file.string(), true);
  if (texture) texture->name = file.stem().string();
  return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes, std::string name) {
  // SVG is off here, so such bytes end in the "not a whole PNG or JPEG" error.
  auto texture = DecodeChecked(bytes, name, false);
  if (texture) texture->name = std::move(name);
  return texture;
}

std::shared_ptr<Texture> Texture::DecodeContent(std::span<const uint8_t> bytes, std::string name) {
  auto texture = DecodeChecked(bytes, name, true);
  // The name is moved only now, as DecodeChecked uses it in its log lines.
  if (texture) texture->name = std::move(name);
  return texture;
}

}  // namespace engine
