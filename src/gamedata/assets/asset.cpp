#include "gamedata/assets/asset.h"

#include "engine/core/engine.h"

namespace KivSDK {

namespace {

// The run's records: owned here, so handing out raw pointers is safe for the whole run.
struct AssetRecords final : engine::EngineService {
  explicit AssetRecords(engine::Engine&) : empty(std::make_unique<Asset>()) {}
  std::unique_ptr<Asset> empty;
  std::vector<std::unique_ptr<Asset>> all;
  std::vector<Asset*> free;
};

AssetRecords& Records() { return engine::Engine::Current().GetService<AssetRecords>(); }

}  // namespace

Asset* Asset::Empty() { return Records().empty.get(); }

Asset* Asset::Take() {
  AssetRecords& r = Records();
  if (!r.free.empty()) {
    Asset* a = r.free.back();
    r.free.pop_back();
    return a;
  }
  r.all.push_back(std::make_unique<Asset>());
  return r.all.back().get();
}

std::vector<std::string> Asset::GetAllAssetNames() const {
  return bundle ? bundle->GetAllAssetNames() : std::vector<std::string>{};
}

std::optional<std::string> Asset::LoadText(std::string_view assetName) const {
  return bundle ? bundle->LoadText(assetName) : std::nullopt;
}

std::optional<std::vector<uint8_t>> Asset::LoadBytes(std::string_view assetName) const {
  return bundle ? bundle->LoadBytes(assetName) : std::nullopt;
}

std::shared_ptr<engine::Sprite> Asset::LoadSprite(std::string_view assetName) const {
  return bundle ? bundle->LoadSprite(assetName) : nullptr;
}

void Asset::Reset() {
  refCount = 0;
  bundle.reset();
  assetType = AssetType::STREAMING_ASSETS;
}

void Asset::Unload(bool unloadAllLoadedObjects) {
  if (bundle) bundle->Unload(unloadAllLoadedObjects);
  Reset();
  if (this == Empty()) return;
  AssetRecords& r = Records();
  for (Asset* a : r.free)
    if (a == this) return;
  r.free.push_back(this);
}

}  // namespace KivSDK
