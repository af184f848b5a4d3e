// RemoteAssetManager: the bundles fetched from the content server. The shipped manifest "v_manifest"
// names each bundle's version hash; the manager builds addresses, tells whether a version is cached,
// queues downloads through the loader and reports each bundle's state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/hash128.h"
#include "engine/core/json.h"
#include "foundation/core/singleton.h"
#include "gamedata/assets/asset_loader.h"

class RemoteAssetStatus {
 public:
  enum class AssetState { NeedToDownload = 0, WaitingForDownload = 1, Downloading = 2, Downloaded = 3 };
  explicit RemoteAssetStatus(AssetState state) : state(state) {}
  explicit RemoteAssetStatus(KivSDK::Asset::Loader::RequestPtr request) : req(std::move(request)) {}

  // A live view of the request when there is one: a download that ended without success reads
  // NeedToDownload, as the bundle is then neither queued nor cached.
  AssetState State() const;
  float Progress() const { return req ? req->progress : 0; }

  KivSDK::Asset::Loader::RequestPtr req;
  AssetState state = AssetState::NeedToDownload;
};

class RemoteAssetManager : public Singleton<RemoteAssetManager> {
 public:
  static constexpr std::string_view MANIFEST = "v_manifest";

  void Init();
  std::optional<std::string> RemoteAssetVersion() const;
  const engine::Json* AssetsDic();

  // Empty when the content server is not set or the name is not a plain file name.
  std::string GetAssetRemoteUrl(const std::string& bundleName) const;
  // The all-zero hash for a bundle the manifest does not list (or lists with a malformed hash).
  engine::Hash128 GetAssetHash(const std::string& bundleName);
  bool IsBundleDownloaded(const std::string& bundleName);
  void RequestForDownload(const std::string& bundleName);
  RemoteAssetStatus GetRemoteAssetStatus(const std::string& bundleName);
  std::string Dump();

 private:
  static std::string WithBundleSuffix(const std::string& name);
  void OnDownloadFinished(bool success, KivSDK::Asset* asset);

  std::optional<engine::Json> manifest;
  const engine::Json* assetDic = nullptr;
};
