/*
 * Opens the level bundle on construction, answers text lookups from it and unloads it on
 * destruction; while no asset is held, each lookup returns nullopt.
 */
#include "puzzle/model/bundle_level_texts.h"

#include "gamedata/assets/asset_loader.h"

BundleLevelTexts::BundleLevelTexts() {
  if (KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance()) asset_ = loader->LoadStreamingAssets(kBundle);
}

BundleLevelTexts::~BundleLevelTexts() {
  // Instance() is not asked for once the loader is destroyed.
  KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::IsDestroyed() ? nullptr : KivSDK::Asset::Loader::Instance();
  if (loader && IsOpen()) loader->Unload(asset_, true);
}

std::optional<std::string> BundleLevelTexts::LoadText(const std::string& assetName) {
  return asset_ ? asset_->LoadText(assetName) : std::nullopt;
}
