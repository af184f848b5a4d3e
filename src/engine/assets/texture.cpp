#include "engine/assets/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)), id_(nextTextureId++) {
  pixels_.resize(static_cast<size_t>(width_) * height_);
}

void Texture::SetPixels(std::vector<uint32_t> pixels) {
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

// Takes ownership of `loaded` (any format) and returns its pixels as a texture.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& what) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("[Texture] cannot convert " + what + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    Log::Error("[Texture] cannot load " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  auto texture = FromSurface(loaded, file.string());
  if (texture) texture->name = file.stem().string();
  return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes, std::string name) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    Log::Error("[Texture] cannot decode " + name + ": " + IMG_GetError());
    return nullptr;
  }
  auto texture = FromSurface(loaded, name);
  if (texture) texture->name = std::move(name);
  return texture;
}

}  // namespace engine
