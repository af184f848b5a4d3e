#include "engine/assets/sprite.h"

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kImageExtensions[] = {".png", ".svg", ".jpg"};

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file) {
  auto texture = Texture::Load(file);
  if (!texture) return nullptr;
  auto sprite = Sprite::FromTexture(texture, file.stem().string());
  std::filesystem::path borderFile = file;
  borderFile.replace_extension(".border.json");
  if (std::ifstream in(borderFile); in) {
    Json j = Json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("border") && j["border"].is_array() && j["border"].size() == 4) {
      sprite->borderLeft = j["border"][0].get<float>();
      sprite->borderBottom = j["border"][1].get<float>();
      sprite->borderRight = j["border"][2].get<float>();
      sprite->borderTop = j["border"][3].get<float>();
    } else {
      Log::Warning("[Sprites] " + borderFile.string() + ": expected {\"border\": [l, b, r, t]}");
    }
  }
  return sprite;
}

}  // namespace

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

std::shared_ptr<Sprite> Sprites::Load(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  if (size_t colon = path.find(':'); colon != std::string_view::npos) {
    if (auto atlas = LoadAtlas(path.substr(0, colon))) sprite = atlas->GetSprite(path.substr(colon + 1));
  } else if (Resources::IsSafeRelativePath(path)) {
    for (const char* ext : kImageExtensions) {
      std::filesystem::path file = engine_.GetResources().Root() / (std::string(path) + ext);
      if (std::filesystem::is_regular_file(file)) {
        sprite = LoadSpriteFile(file);
        break;
      }
    }
  }
  if (!sprite) Log::Warning("[Sprites] sprite not found: " + std::string(path));
  sprites_.emplace(std::string(path), sprite);
  return sprite;
}

std::shared_ptr<SpriteAtlas> Sprites::LoadAtlas(std::string_view path) {
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second;
  std::shared_ptr<SpriteAtlas> atlas;
  std::filesystem::path folder = engine_.GetResources().Root() / std::string(path);
  if (Resources::IsSafeRelativePath(path) && std::filesystem::is_directory(folder)) {
    atlas = std::make_shared<SpriteAtlas>();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::string ext = entry.path().extension().string();
      bool image = false;
      for (const char* e : kImageExtensions) image |= ext == e;
      if (!image) continue;
      if (auto sprite = LoadSpriteFile(entry.path())) atlas->Add(std::move(sprite));
    }
  } else {
    Log::Warning("[Sprites] atlas not found: " + std::string(path));
  }
  atlases_.emplace(std::string(path), atlas);
  return atlas;
}

}  // namespace engine
