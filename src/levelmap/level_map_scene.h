// What the journey and the screen flow ask of the map scene. The map scene manager answers these once
// it exists; until then MaplessLevelMap stands in: there is no chapter map to change, so it keeps what
// it was asked (the last visibility, refresh and chapter), which is what a caller can observe of a map
// not loaded, and answers a chapter load and a focus the next frame, as a loaded map would at the
// earliest.
#pragma once

#include <functional>
#include <string>

class ChapterInfo;
namespace engine {
class GameObject;
}

class ILevelMapScene {
 public:
  virtual ~ILevelMapScene() = default;
  virtual void SetVisible(bool visible) = 0;
  // The fish over the map, hidden while a level starts.
  virtual void SetPreVisble(bool visible) = 0;
  virtual void Refresh(int levelId) = 0;  // 0: every group point
  virtual void RefreshDecorations() = 0;
  // Loads the chapter's map; `onProgress` takes 0..1.
  virtual void SetChapter(ChapterInfo* chapter, std::function<void()> onFinish,
                          std::function<void(float)> onProgress) = 0;
  virtual void FocusLevel(int level, bool immediately, std::function<void()> onFinish) = 0;
  virtual void SetToLevel(int level) = 0;
  // The map's template of a decoration reward drop; none without a map.
  virtual const engine::GameObject* DecoRewardTemplate() const { return nullptr; }
};

class MaplessLevelMap final : public ILevelMapScene {
 public:
  void SetVisible(bool v) override { visible = v; }
  void SetPreVisble(bool v) override { preVisible = v; }
  void Refresh(int levelId) override {
    lastRefresh = levelId;
    ++refreshCount;
  }
  void RefreshDecorations() override { ++decorationRefreshCount; }
  void SetChapter(ChapterInfo* chapter, std::function<void()> onFinish, std::function<void(float)> onProgress) override;
  void FocusLevel(int level, bool immediately, std::function<void()> onFinish) override;
  void SetToLevel(int level) override { lastSetLevel = level; }

  bool visible = true;
  bool preVisible = true;
  int lastRefresh = -1;
  int refreshCount = 0;
  int decorationRefreshCount = 0;
  ChapterInfo* chapter = nullptr;
  int lastFocus = -1;
  int lastSetLevel = -1;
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
