// What the journey and the screen flow ask of the map scene. The map scene manager answers these once
// it exists; until then MaplessLevelMap stands in: there is no chapter map to change, so it keeps what
// it was asked (the last visibility, refresh and chapter), which is what a caller can observe of a map
// not loaded, and answers a chapter load and a focus the next frame, as a loaded map would at the
// earliest.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ChapterInfo;
class MapUnlockObject;
namespace engine {
class GameObject;
class Transform;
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

  // The return to the map: what it places, animates and asks. Every callback comes exactly once.
  virtual bool IsDifferentMap(const ChapterInfo* chapter) const = 0;
  virtual void RefreshUnlockArea(int level) = 0;
  virtual void FocusCurrentLevel(bool immediately, std::function<void()> onFinish) = 0;
  virtual void FocusToCenterPos(int startLevel, int endLevel, bool immediately) = 0;
  virtual void MoveToLevel(int level, std::function<void()> onFinish) = 0;
  virtual void FinishCurrentLevel(int level, std::function<void()> onFinish) = 0;
  virtual void IncreasePath(int level, std::function<void()> onFinish) = 0;
  virtual void CheckUnlock(int level, std::function<void(bool)> onFinish) = 0;
  virtual void AutoTakeDecoUnlockReward(int level, std::function<void()> onFinish) = 0;
  virtual engine::Transform* GetLevelTransform(int level) const = 0;
  virtual MapUnlockObject* FindTalkDecosInScreen() const = 0;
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
  // Without a map nothing animates: each of these is noted in `calls` ("IncreasePath 7") and answers
  // the next frame; a check finds nothing to unlock.
  bool IsDifferentMap(const ChapterInfo* c) const override { return !chapter || chapter != c; }
  void RefreshUnlockArea(int level) override { Note("RefreshUnlockArea", level); }
  void FocusCurrentLevel(bool immediately, std::function<void()> onFinish) override;
  void FocusToCenterPos(int startLevel, int endLevel, bool) override {
    Note("FocusToCenterPos", startLevel, std::to_string(endLevel));
  }
  void MoveToLevel(int level, std::function<void()> onFinish) override;
  void FinishCurrentLevel(int level, std::function<void()> onFinish) override;
  void IncreasePath(int level, std::function<void()> onFinish) override;
  void CheckUnlock(int level, std::function<void(bool)> onFinish) override;
  void AutoTakeDecoUnlockReward(int level, std::function<void()> onFinish) override;
  engine::Transform* GetLevelTransform(int) const override { return nullptr; }
  MapUnlockObject* FindTalkDecosInScreen() const override { return nullptr; }

  bool visible = true;
  bool preVisible = true;
  int lastRefresh = -1;
  int refreshCount = 0;
  int decorationRefreshCount = 0;
  ChapterInfo* chapter = nullptr;
  int lastFocus = -1;
  int lastSetLevel = -1;
  std::vector<std::string> calls;

 private:
  void Note(const char* what, int level, const std::string& more = {}) {
    calls.push_back(std::string(what) + " " + std::to_string(level) + (more.empty() ? "" : " " + more));
  }
  void Answer(std::function<void()> onFinish);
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
