// The level files as the game ships them: text assets of "puzzle.bundle", opened through the bundle
// loader for as long as this object lives.
#pragma once

#include <optional>
#include <string>

#include "gamedata/assets/asset.h"
#include "puzzle/model/puzzle_manager.h"

class BundleLevelTexts final : public ILevelTextSource {
 public:
  static constexpr const char* kBundle = "puzzle.bundle";
  BundleLevelTexts();
  ~BundleLevelTexts() override;
  BundleLevelTexts(const BundleLevelTexts&) = delete;
  BundleLevelTexts& operator=(const BundleLevelTexts&) = delete;

  bool IsOpen() const { return asset_ && asset_->bundle; }
  std::optional<std::string> LoadText(const std::string& assetName) override;

 private:
  KivSDK::Asset* asset_ = nullptr;
};
