/*
 * Turns resource paths into shared sprites and keeps them by path. A request goes first to the
 * active bundle, then to the cache, then to an atlas folder or a single image under the resources
 * root; pixels come through SvgRasters and slice borders from a sidecar file. Failures are cached
 * as null too, so a missing path costs one search and one warning. Bundle scopes must end in
 * reverse order of creation, because each puts back the bundle it replaced.
 */
#include "engine/assets/sprite.h"

#include "engine/assets/bundle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/svg_rasters.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"

namespace engine {
namespace {

// The order is the lookup order, so Panel.png wins over Panel.svg. Atlas loading compares these
// case-sensitively and skips "a.PNG".
constexpr const char* kImageExtensions[] = {".png", ".svg", ".jpg"};
constexpr double kMaxBorder = 65536;

constexpr size_t kMaxBorderFileBytes = 64 * 1024;

// The error_code overload makes a failed query count as "not a file" instead of throwing.
bool IsRegularFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

// A nine-slice border beside the image: {"border": [left, bottom, right, top]} in texels.
void ReadBorderFile(const std::filesystem::path& borderFile, Sprite& sprite) {
  fileio::ReadResult read = fileio::ReadRegularFile(borderFile, kMaxBorderFileBytes);
  // Most sprites need no sidecar, so its absence is silent; a file that exists but cannot be read
  // or parsed falls through to the warning.
  if (read.status == fileio::ReadResult::Status::Missing) return;
  std::optional<Json> j = read ? ParseJson(read.text) : std::nullopt;
  const Json* border = j && j->is_object() && j->contains("border") ? &(*j)["border"] : nullptr;
  // Values are gathered here first so that a bad entry leaves the sprite's borders untouched: [4,
  // 4, -1, 4] fails at the third and none is applied.
  float values[4];
  bool ok = border && border->is_array() && border->size() == 4;
  for (size_t i = 0; ok && i < 4; ++i) {
    const Json& v = (*border)[i];
    // The range is checked as a double, before narrowing to float.
    ok = v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 && v.get<double>() <= kMaxBorder;
    if (ok) values[i] = v.get<float>();
  }
  if (!ok) {
    Log::Warning("[Sprites] " + borderFile.string() + ": expected {\"border\": [l, b, r, t]} of texels");
    return;
  }
  sprite.borderLeft = values[0];
  sprite.borderBottom = values[1];
  sprite.borderRight = values[2];
  sprite.borderTop = values[3];
}

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, const SvgRasters& rasters) {
  auto texture = rasters.Load(file);
  if (!texture) return nullptr;
  auto sprite = Sprite::FromTexture(texture, file.stem().string());
  std::filesystem::path borderFile = file;
  borderFile.replace_extension(".border.json");
  ReadBorderFile(borderFile, *sprite);
  return sprite;
}

// Counts the whole texture at four bytes a pixel, whatever the sprite's rect: 1024 x 1024 is 4
// MiB, so two such sprites just fit the unheld budget.
size_t PixelBytes(const Sprite& sprite) {
  return sprite.texture ? static_cast<size_t>(sprite.texture->Width()) * sprite.texture->Height() * 4 : 0;
}

}  // namespace

// The texture must not be null. It is moved last because the fallback name and the rect are read
// from it.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name.empty() ? texture->name : std::move(name);
  sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->texture = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

Sprites::BundleScope::BundleScope(std::shared_ptr<Bundle> bundle) {
  Sprites& sprites = Sprites::Get();
  previous_ = std::move(sprites.bundle_);
  sprites.bundle_ = std::move(bundle);
}

Sprites::BundleScope::~BundleScope() { Sprites::Get().bundle_ = std::move(previous_); }

std::shared_ptr<Sprite> Sprites::Load(std::string_view path) {
  // Bundle sprites bypass the cache, so the same path loads from the resources folder again once
  // the scope ends.
  if (bundle_ && bundle_->Contains(path)) return bundle_->LoadSprite(path);
  ++asks_;
  if (auto it = sprites_.find(path); it != sprites_.end()) {
    it->second.lastAsked = asks_;
    return it->second.sprite;
  }
  std::shared_ptr<Sprite> sprite;
  // "Textures/words:apple" splits at the first colon into the atlas "Textures/words" and the
  // sprite "apple".
  if (size_t colon = path.find(':'); colon != std::string_view::npos) {
    if (auto atlas = LoadAtlas(path.substr(0, colon))) sprite = atlas->GetSprite(path.substr(colon + 1));
  } else if (Resources::IsSafeRelativePath(path)) {
    for (const char* ext : kImageExtensions) {
      // The extension is appended, not replaced, so a dot inside the name survives: "a.b" becomes
      // "a.b.png".
      std::filesystem::path file = engine_.GetResources().Root() / (std::string(path) + ext);
      if (IsRegularFile(file)) {
        sprite = LoadSpriteFile(file, engine_.GetService<SvgRasters>());
        // The first existing file decides, even if it fails to decode.
        break;
      }
    }
  }
  if (!sprite) Log::Warning("[Sprites] sprite not found: " + std::string(path.substr(0, 120)));
  // Runs before the new sprite enters the map, so eviction cannot pick it.
  if (sprite) ReleaseUnheld();
  sprites_.emplace(std::string(path), Cached{sprite, asks_});
  return sprite;
}

void Sprites::ReleaseUnheld() {
  std::vector<std::map<std::string, Cached, std::less<>>::iterator> unheld;
  size_t unheldBytes = 0;
  for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
    // A count of one means only this map holds the sprite. Atlas sprites are also held by their
    // cached atlas, so they are never evicted here.
    if (!it->second.sprite || it->second.sprite.use_count() > 1) continue;
    unheld.push_back(it);
    unheldBytes += PixelBytes(*it->second.sprite);
  }
  if (unheldBytes <= kUnheldBudgetBytes) return;
  std::sort(unheld.begin(), unheld.end(),
            [](const auto& a, const auto& b) { return a->second.lastAsked < b->second.lastAsked; });
  for (auto it : unheld) {
    if (unheldBytes <= kUnheldBudgetBytes) break;
    // The size must be read before the erase, which frees the sprite. Erasing from a map leaves
    // the other collected iterators valid.
    unheldBytes -= PixelBytes(*it->second.sprite);
    sprites_.erase(it);
  }
}

std::shared_ptr<SpriteAtlas> Sprites::LoadAtlas(std::string_view path) {
  // A null entry is a remembered failure and is returned without another warning.
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second;
  std::shared_ptr<SpriteAtlas> atlas;
  std::filesystem::path folder = engine_.GetResources().Root() / std::string(path);
  std::error_code ec;
  if (Resources::IsSafeRelativePath(path) && std::filesystem::is_directory(folder, ec)) {
    atlas = std::make_shared<SpriteAtlas>();
    for (const std::filesystem::path& file : fileio::ListRegularFiles(folder)) {
      std::string ext = file.extension().string();
      bool image = false;
      for (const char* e : kImageExtensions) image |= ext == e;
      if (!image) continue;
      if (auto sprite = LoadSpriteFile(file, engine_.GetService<SvgRasters>())) atlas->Add(std::move(sprite));
    }
  } else {
    Log::Warning("[Sprites] atlas not found: " + std::string(path.substr(0, 120)));
  }
  atlases_.emplace(std::string(path), atlas);
  return atlas;
}

std::string Sprites::PathOf(const Sprite& sprite) const {
  for (const auto& [path, cached] : sprites_)
    if (cached.sprite.get() == &sprite) return path;
  return sprite.name;
}

}  // namespace engine
