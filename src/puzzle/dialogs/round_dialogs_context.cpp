/*
 * Serves chapter bundles through the asset loader and the remote asset manager, and gives the
 * dialogs their player record, tracking and tutorial calls. The two asset singletons are looked up
 * on each call, and a missing one leads to a negative or empty answer. The context prefers a
 * record or hook that was set on it and otherwise falls back to a default.
 */
#include "puzzle/dialogs/round_dialogs_context.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/io/prefs.h"
#include "gamedata/assets/asset_loader.h"
#include "gamedata/assets/remote_asset_manager.h"
#include "levelmap/level_map_context.h"
#include "ui/stack/ui_seams.h"

bool LoaderChapterBundles::IsBundleDownloaded(const std::string& name) {
  RemoteAssetManager* remote = RemoteAssetManager::Instance();
  return remote && remote->IsBundleDownloaded(name);
}

void LoaderChapterBundles::LoadFromCache(const std::string& fileName, const std::string& name, Loaded onLoaded) {
  RemoteAssetManager* remote = RemoteAssetManager::Instance();
  KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance();
  if (!remote || !loader) {
    // The caller still gets its answer, but before this function returns, so the callback must not
    // count on running later.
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

UserData& RoundDialogsContext::Record() const {
  // The context's own record wins over the level map's; one of them has to be set before a dialog
  // asks.
  UserData* r = record ? record : LevelMapContext::Instance()->record;
  assert(r && "the dialogs around a level need the player record");
  return *r;
}

void RoundDialogsContext::Track(const std::string& name, const std::vector<Param>& params) const {
  TrackingEvent event{.name = name};
  for (const auto& [key, value] : params) event.parameters.emplace_back(key, value);
  UiSeams::Track(event);
}

void RoundDialogsContext::LogFreshLevelContinue(int level) const {
  // Level 100 is still reported, 101 is not. Level 7 is remembered under "bi.continue_level.7".
  if (level > 100) return;
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  const std::string key = "bi.continue_level." + std::to_string(level);
  if (prefs.GetInt(key) == 1) return;
  prefs.SetInt(key, 1);
  Track("continue_level", {{"level", std::to_string(level)}});
}

void RoundDialogsContext::AfterRunningIntro(std::function<void()> then) const {
  // With a hook set, the hook decides when the continuation runs; without one it runs before this
  // call returns.
  if (afterRunningIntro) return afterRunningIntro(std::move(then));
  if (then) then();
}

void RoundDialogsContext::IntroTrigger(const std::string& trigger) const {
  if (introTrigger) introTrigger(trigger);
}
