// What the journey asks of the map scene. The map scene manager answers these once it exists; until
// then MaplessLevelMap stands in: there is no chapter map to change, so it only keeps what it was
// asked (the last visibility and refresh), which is what a caller can observe of a map not loaded.
#pragma once

#include <string>

class ILevelMapScene {
 public:
  virtual ~ILevelMapScene() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual void Refresh(int levelId) = 0;  // 0: every group point
  virtual void RefreshDecorations() = 0;
};

class MaplessLevelMap final : public ILevelMapScene {
 public:
  void SetVisible(bool v) override { visible = v; }
  void Refresh(int levelId) override {
    lastRefresh = levelId;
    ++refreshCount;
  }
  void RefreshDecorations() override { ++decorationRefreshCount; }

  bool visible = true;
  int lastRefresh = -1;
  int refreshCount = 0;
  int decorationRefreshCount = 0;
};

// The download side of the map bundles (the bundle registry); the default is RemoteAssetManager.
enum class RemoteAssetState { NeedToDownload = 0, WaitingForDownload = 1, Downloading = 2, Downloaded = 3 };
std::string RemoteAssetStateName(RemoteAssetState state);

class IRemoteAssets {
 public:
  virtual ~IRemoteAssets() = default;
  virtual RemoteAssetState GetRemoteAssetStatus(const std::string& bundle) = 0;
  virtual void RequestForDownload(const std::string& bundle) = 0;
  // 0..1 of a running download (the chapter buttons' bar).
  virtual float GetDownloadProgress(const std::string& bundle) { return 0; }
};

class RemoteAssetManagerBundles final : public IRemoteAssets {
 public:
  RemoteAssetState GetRemoteAssetStatus(const std::string& bundle) override;
  void RequestForDownload(const std::string& bundle) override;
  float GetDownloadProgress(const std::string& bundle) override;
};
