#include "levelmap/level_map_scene.h"

#include "gamedata/assets/remote_asset_manager.h"

std::string RemoteAssetStateName(RemoteAssetState state) {
  switch (state) {
    case RemoteAssetState::NeedToDownload: return "NeedToDownload";
    case RemoteAssetState::WaitingForDownload: return "WaitingForDownload";
    case RemoteAssetState::Downloading: return "Downloading";
    case RemoteAssetState::Downloaded: return "Downloaded";
  }
  return "Unknown";
}

static_assert(static_cast<int>(RemoteAssetStatus::AssetState::Downloaded) ==
              static_cast<int>(RemoteAssetState::Downloaded));

RemoteAssetState RemoteAssetManagerBundles::GetRemoteAssetStatus(const std::string& bundle) {
  return static_cast<RemoteAssetState>(RemoteAssetManager::Instance()->GetRemoteAssetStatus(bundle).State());
}

void RemoteAssetManagerBundles::RequestForDownload(const std::string& bundle) {
  RemoteAssetManager::Instance()->RequestForDownload(bundle);
}

float RemoteAssetManagerBundles::GetDownloadProgress(const std::string& bundle) {
  return RemoteAssetManager::Instance()->GetRemoteAssetStatus(bundle).Progress();
}
