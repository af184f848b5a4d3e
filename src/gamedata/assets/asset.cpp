#include "gamedata/assets/asset.h"

#include "engine/core/engine.h"

namespace KivSDK {

namespace {

// The run's record without a bundle, and the records made after the shared pool has gone (at the end
// of a run); both owned here for the engine's life.
struct AssetRecords final : engine::EngineService {
  explicit AssetRecords(engine::Engine&) : empty(std::make_unique<Asset>()) {}
  std::unique_ptr<Asset> empty;
  std::vector<std::unique_ptr<Asset>> late;
};

AssetRecords& Records() { return engine::Engine::Current().GetService<AssetRecords>(); }

}  // namespace

Asset* Asset::Empty() { return Records().empty.get(); }

Asset* Asset::Take() {
  if (SharedObjectPool* shared = SharedObjectPool::Instance()) return shared->Get<Asset>();
  AssetRecords& r = Records();
  r.late.push_back(std::make_unique<Asset>());
  return r.late.back().get();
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
  if (SharedObjectPool* shared = SharedObjectPool::Instance()) shared->Return(this);
}

}  // namespace KivSDK
