/*
 * Supplies the dialogs around a level with chapter bundles and the player record. The bundle calls
 * pass through to the remote asset manager and the asset loader, looked up afresh on each call.
 * Where one of them is missing, the answer is false, an empty asset or no action.
 */
#include "puzzle_dialogs/round_dialogs_context.h"

#include <cassert>

#include "gamedata/assets/asset_loader.h"
#include "gamedata/assets/remote_asset_manager.h"
#include "levelmap/level_map_context.h"

bool LoaderChapterBundles::IsBundleDownloaded(const std::string& name) {
  RemoteAssetManager* remote = RemoteAssetManager::Instance();
  return remote && remote->IsBundleDownloaded(name);
}

// Without a manager or loader, onLoaded runs before this call returns, so callers must be ready
// for an immediate answer.
void LoaderChapterBundles::LoadFromCache(const std::string& fileName, const std::string& name, Loaded onLoaded) {
  RemoteAssetManager* remote = RemoteAssetManager::Instance();
  KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance();
  if (!remote || !loader) {
    if (onLoaded) onLoaded(false, KivSDK::Asset::Empty());
    return;
  }
  loader->LoadFromCache(fileName, remote->GetAssetRemoteUrl(name), remote->GetAssetHash(name), std::move(onLoaded),
                        nullptr);
}

KivSDK::Asset* LoaderChapterBundles::LoadStreamingAssets(const std::string& fileName) {
  KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance();
  return loader ? loader->LoadStreamingAssets(fileName) : KivSDK::Asset::Empty();
}

void LoaderChapterBundles::Unload(KivSDK::Asset* bundle) {
  if (KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance()) loader->Unload(bundle, false);
}

// A record set on this context wins over the journey's.
UserData& RoundDialogsContext::Record() const {
  UserData* r = record ? record : LevelMapContext::Instance()->record;
  assert(r && "the dialogs around a level need the player record");
  return *r;
}
