/*
 * Tracks bundles listed in a shipped manifest and fetches them through the loader. Init must run
 * first: it reads the manifest, and later lookups take version hashes from it. A bundle name
 * becomes a file name, then a download address and a hash, and this pair identifies the bundle to
 * the loader's cache and its download requests. RequestForDownload queues what is not cached, and
 * GetRemoteAssetStatus reports cached, queued or missing.
 */
#include "gamedata/assets/remote_asset_manager.h"

#include "engine/assets/streaming_assets.h"
#include "engine/core/log.h"
#include "foundation/persist/json_text.h"
#include "gamedata/tables/ota_config.h"

using engine::Hash128;
using engine::Log;
using KivSDK::Asset;

// Without a request the stored state is the answer. With one the state is worked out on each call,
// so a status object that is kept follows the download.
RemoteAssetStatus::AssetState RemoteAssetStatus::State() const {
  if (!req) return state;
  switch (req->state) {
    case Asset::Loader::AssetRequest::State::Waiting:
      return AssetState::WaitingForDownload;
    case Asset::Loader::AssetRequest::State::Downloading:
      return AssetState::Downloading;
    case Asset::Loader::AssetRequest::State::Done:
      return req->succeeded ? AssetState::Downloaded : AssetState::NeedToDownload;
  }
  return state;
}

void RemoteAssetManager::Init() {
  std::optional<std::string> text = engine::StreamingAssets::Get().LoadText(MANIFEST);
  std::string error;
  // A missing manifest and one that does not parse both end as nullopt here; the error text is
  // filled only when there was text to parse.
  std::optional<engine::Json> parsed = text ? JsonText::Parse(*text, &error) : std::nullopt;
  if (!parsed || !parsed->is_object()) {
    Log::Error("[RemoteAssetManager] no usable manifest " + std::string(MANIFEST) + (text ? ": " + error : ""));
    // An empty object stands in for an unusable manifest, so later lookups find nothing, and the
    // version reads as an empty string instead of nullopt.
    manifest = engine::Json::object();
  } else {
    manifest = std::move(*parsed);
  }
  // The pointer refers to a value inside the manifest just replaced, so it is dropped before the
  // new lookup. Changing the manifest elsewhere would need the same reset.
  assetDic = nullptr;
  if (auto it = manifest->find("__assets"); it != manifest->end() && it->is_object()) assetDic = &*it;
  Log::Info("[RemoteAssetManager] load manifest with version:" + RemoteAssetVersion().value_or(""));
  const std::string dashes(68, '-');
  Log::Info(dashes);
  Log::Info(text.value_or(""));
  Log::Info(dashes);
}

// Nullopt means Init has not run, an empty string that the manifest has no version. A version that
// is not a string is given as its JSON text, so the number 12 reads "12".
std::optional<std::string> RemoteAssetManager::RemoteAssetVersion() const {
  if (!manifest) return std::nullopt;
  auto it = manifest->find("__version");
  if (it == manifest->end()) return std::string();
  return it->is_string() ? it->get<std::string>() : it->dump();
}

const engine::Json* RemoteAssetManager::AssetsDic() {
  if (!manifest) return nullptr;
  if (!assetDic) {
    if (auto it = manifest->find("__asset"); it != manifest->end() && it->is_object()) assetDic = &*it;
  }
  return assetDic;
}

// The test is case-sensitive and leaves a suffixed name alone: "ui" and "ui.bundle" both give
// "ui.bundle", while "ui.Bundle" gives "ui.Bundle.bundle".
std::string RemoteAssetManager::WithBundleSuffix(const std::string& name) {
  return name.ends_with(".bundle") ? name : name + ".bundle";
}

std::string RemoteAssetManager::GetAssetRemoteUrl(const std::string& bundleName) const {
  const std::string file = WithBundleSuffix(bundleName);
  // The check runs on the suffixed name, the same text that goes into the address. Callers must
  // treat an empty result as no address.
  if (!engine::IsPlainFileName(file)) {
    Log::Error("[RemoteAssetManager] refused bundle name " + bundleName);
    return {};
  }
  return OTAConfig::BundleURL(file).value_or("");
}

Hash128 RemoteAssetManager::GetAssetHash(const std::string& bundleName) {
  const engine::Json* dic = AssetsDic();
  if (!dic) return {};
  // Manifest keys are expected to carry the suffix, so callers may pass the name with or without
  // it.
  auto it = dic->find(WithBundleSuffix(bundleName));
  if (it == dic->end() || !it->is_string()) return {};
  return Hash128::Parse(it->get<std::string>()).value_or(Hash128{});
}

bool RemoteAssetManager::IsBundleDownloaded(const std::string& bundleName) {
  const std::string url = GetAssetRemoteUrl(bundleName);
  // The hash takes part in the question, so a new hash in the manifest asks the cache for another
  // version at the same address.
  return !url.empty() && Asset::Loader::Instance()->CanLoadFromCache(url, GetAssetHash(bundleName));
}

void RemoteAssetManager::RequestForDownload(const std::string& bundleName) {
  const std::string url = GetAssetRemoteUrl(bundleName);
  if (url.empty()) return;
  Asset::Loader* loader = Asset::Loader::Instance();
  const Hash128 hash = GetAssetHash(bundleName);
  if (loader->CanLoadFromCache(url, hash)) {
    Log::Info("[RemoteAssetManager]  asset already exist :" + url);
    return;
  }
  Log::Info("[RemoteAssetManager] add  asset to download:" + url);
  // The callback can run after this manager is gone, so it holds a Ref and tests it instead of
  // capturing a bare pointer.
  engine::Ref<RemoteAssetManager> self(this);
  // The last two arguments are a timeout of 30 and priority 0; requests with a smaller priority
  // number leave the queue first.
  loader->Download(
      url, hash,
      [self](bool ok, Asset* asset) {
        if (self) self->OnDownloadFinished(ok, asset);
      },
      30, 0);
}

void RemoteAssetManager::OnDownloadFinished(bool success, Asset* asset) {
  if (!success) {
    Log::Info("assets " + asset->Name() + " download failed");
    return;
  }
  Log::Info("assets " + asset->Name() + " download success");
  // The download is made only to fill the cache, so the asset goes straight back to the loader
  // with its loaded objects. The name is logged first because the asset must not be used after
  // this call.
  Asset::Loader::Instance()->Unload(asset, true);
}

RemoteAssetStatus RemoteAssetManager::GetRemoteAssetStatus(const std::string& bundleName) {
  // The cache is asked before the requests, so a cached bundle reads Downloaded even if a request
  // for it is still known. That status holds no request, so its Progress is 0.
  if (IsBundleDownloaded(bundleName)) return RemoteAssetStatus(RemoteAssetStatus::AssetState::Downloaded);
  const std::string url = GetAssetRemoteUrl(bundleName);
  if (auto request = Asset::Loader::Instance()->FindAssetRequest(url, GetAssetHash(bundleName)))
    return RemoteAssetStatus(request);
  return RemoteAssetStatus(RemoteAssetStatus::AssetState::NeedToDownload);
}

std::string RemoteAssetManager::Dump() {
  std::string text = "version:" + RemoteAssetVersion().value_or("") + "\n";
  if (const engine::Json* dic = AssetsDic()) {
    for (const auto& [key, value] : dic->items())
      text += key + (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
  }
  return text;
}
