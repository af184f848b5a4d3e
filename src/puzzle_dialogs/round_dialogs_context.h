// What the dialogs around a level work with, per engine: the player record, the level files and the
// chapter bundles. Their neighbours still to come (tutorial, adverts, beginner box, aquarium, daily,
// tracking) are asked through the ports; the pop-ups through the scheduler on the bus.
// The runtime fills it in the start-up step "logic 4"; tests fill it themselves.
#pragma once

#include <functional>
#include <string>

#include "foundation/core/singleton.h"

class UserData;
class VPuzzleManager;

namespace KivSDK {
class Asset;
}

// Chapter bundles: shipped with the app, or downloaded into the cache on demand.
class IChapterBundles {
 public:
  using Loaded = std::function<void(bool ok, KivSDK::Asset* bundle)>;
  virtual ~IChapterBundles() = default;
  virtual bool IsBundleDownloaded(const std::string& name) = 0;
  virtual void LoadFromCache(const std::string& fileName, const std::string& name, Loaded onLoaded) = 0;
  virtual KivSDK::Asset* LoadStreamingAssets(const std::string& fileName) = 0;
  virtual void Unload(KivSDK::Asset* bundle) = 0;
};

// The asset loader and the remote asset manager.
class LoaderChapterBundles final : public IChapterBundles {
 public:
  bool IsBundleDownloaded(const std::string& name) override;
  void LoadFromCache(const std::string& fileName, const std::string& name, Loaded onLoaded) override;
  KivSDK::Asset* LoadStreamingAssets(const std::string& fileName) override;
  void Unload(KivSDK::Asset* bundle) override;
};

class RoundDialogsContext final : public Singleton<RoundDialogsContext> {
 public:
  UserData* record = nullptr;        // none: the journey's record
  VPuzzleManager* puzzles = nullptr;
  IChapterBundles* bundles = nullptr;  // none: the loader

  UserData& Record() const;
  VPuzzleManager* Puzzles() const { return puzzles; }
  IChapterBundles& Bundles() { return bundles ? *bundles : loader; }

 private:
  LoaderChapterBundles loader;
};
