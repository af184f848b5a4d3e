/*
 * Answers map requests without a map and passes bundle queries on to the asset manager. Map calls
 * update plain fields or the call list at once, while their callbacks wait for a delay of 0, so a
 * caller sees the same order as with real loading. The bundle part only translates the manager's
 * state into the enum used here.
 */
#include "levelmap/level_map_scene.h"

#include "foundation/core/routine_manager.h"
#include "gamedata/assets/remote_asset_manager.h"

void MaplessLevelMap::SetChapter(ChapterInfo* c, std::function<void()> onFinish, std::function<void(float)> onProgress) {
  // Set before the delay, so IsDifferentMap is already false for this chapter while its callbacks
  // are pending. Progress reaches 1 before the finish is reported.
  chapter = c;
  RoutineExtensions::DoDelay(
      [onFinish = std::move(onFinish), onProgress = std::move(onProgress)] {
        if (onProgress) onProgress(1);
        if (onFinish) onFinish();
      },
      0);
}

void MaplessLevelMap::FocusLevel(int level, bool, std::function<void()> onFinish) {
  lastFocus = level;
  Note("FocusLevel", level);
  Answer(std::move(onFinish));
}

// An empty callback is dropped. The delay keeps a callback from running inside the call that
// passed it in.
void MaplessLevelMap::Answer(std::function<void()> onFinish) {
  if (onFinish) RoutineExtensions::DoDelay(std::move(onFinish), 0);
}

void MaplessLevelMap::FocusCurrentLevel(bool, std::function<void()> onFinish) {
  calls.push_back("FocusCurrentLevel");
  Answer(std::move(onFinish));
}

void MaplessLevelMap::MoveToLevel(int level, std::function<void()> onFinish) {
  Note("MoveToLevel", level);
  lastSetLevel = level;
  Answer(std::move(onFinish));
}

void MaplessLevelMap::FinishCurrentLevel(int level, std::function<void()> onFinish) {
  Note("FinishCurrentLevel", level);
  Answer(std::move(onFinish));
}

void MaplessLevelMap::IncreasePath(int level, std::function<void()> onFinish) {
  Note("IncreasePath", level);
  Answer(std::move(onFinish));
}

void MaplessLevelMap::CheckUnlock(int level, std::function<void(bool)> onFinish) {
  Note("CheckUnlock", level);
  // Tested before wrapping, because the wrapping lambda is never empty and calling an empty
  // std::function throws.
  if (onFinish) Answer([onFinish = std::move(onFinish)] { onFinish(false); });
}

void MaplessLevelMap::AutoTakeDecoUnlockReward(int level, std::function<void()> onFinish) {
  Note("AutoTakeDecoUnlockReward", level);
  Answer(std::move(onFinish));
}

std::string RemoteAssetStateName(RemoteAssetState state) {
  switch (state) {
    case RemoteAssetState::NeedToDownload: return "NeedToDownload";
    case RemoteAssetState::WaitingForDownload: return "WaitingForDownload";
    case RemoteAssetState::Downloading: return "Downloading";
    case RemoteAssetState::Downloaded: return "Downloaded";
  }
  // Reached by a number outside the enum, which the cast from the manager's state could produce.
  return "Unknown";
}

// States are converted by number, so both enums must keep equal values; the build stops if the
// last one shifts.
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
