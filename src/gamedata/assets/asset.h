// KivSDK::Asset: one open bundle shared by its users through a reference count. Records come from the
// run's SharedObjectPool and go back to it once unloaded; they are not freed while the run lasts.
// `Empty` is the one record without a bundle that every failed load hands out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"
#include "foundation/core/object_pool.h"

namespace KivSDK {

class Asset : public IPooledObject {
 public:
  class Loader;  // asset_loader.h
  enum class AssetType { STREAMING_ASSETS = 0, CACHE = 1, ERROR = 2, EDITOR = 3 };
  static constexpr std::string_view SimulateAssetBundles = "SimulateAssetBundles";
  static bool SimulateAssetBundleInEditor() { return false; }

  // The run's record without a bundle.
  static Asset* Empty();
  // A cleared record from the shared pool (or a new one).
  static Asset* Take();

  // Contents
  std::string Name() const { return bundle ? bundle->Name() : "Empty"; }
  AssetType Type() const { return assetType; }
  std::vector<std::string> GetAllAssetNames() const;
  std::optional<std::string> LoadText(std::string_view assetName) const;
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view assetName) const;
  std::shared_ptr<engine::Sprite> LoadSprite(std::string_view assetName) const;

  // Lifecycle
  void Reset();
  // Closes the bundle (see Bundle::Unload), resets the record and gives it back to the pool.
  void Unload(bool unloadAllLoadedObjects);
  // IPooledObject: a record resets itself before it goes back.
  void WillDestroy(ObjectPool&) override {}
  void WillReuse() override {}

  int refCount = 0;
  std::shared_ptr<engine::Bundle> bundle;
  AssetType assetType = AssetType::STREAMING_ASSETS;
  std::string bundleName;
};

}  // namespace KivSDK
