#include "levelmap/level_map_scene.h"

#include "engine/core/log.h"

std::string RemoteAssetStateName(RemoteAssetState state) {
  switch (state) {
    case RemoteAssetState::NeedToDownload: return "NeedToDownload";
    case RemoteAssetState::WaitingForDownload: return "WaitingForDownload";
    case RemoteAssetState::Downloading: return "Downloading";
    case RemoteAssetState::Downloaded: return "Downloaded";
  }
  return "Unknown";
}

RemoteAssetState ShippedBundlesOnly::GetRemoteAssetStatus(const std::string& bundle) {
  engine::Log::Info("[LevelMapLogic] no bundle registry in this build, " + bundle + " counts as shipped");
  return RemoteAssetState::Downloaded;
}

void ShippedBundlesOnly::RequestForDownload(const std::string& bundle) {
  engine::Log::Warning("[LevelMapLogic] no bundle registry in this build, download of " + bundle + " not requested");
}
