/*
 * Opens bundles from streaming assets or the download cache and shares each open one by name
 * through loadedAssets. Every load looks for an open record first and takes a reference on it;
 * otherwise it opens the bundle and registers a record holding one reference, which Unload gives
 * back. Downloads wait in a priority queue until OnUpdate starts them, and then run through the
 * same Load routine as cached bundles. Routines suspend between frames, so the shared maps may
 * change while they wait and are checked again afterwards.
 */
#include "gamedata/assets/asset_loader.h"

#include <algorithm>

#include "engine/assets/download_cache.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/log.h"
#include "engine/core/log_text.h"
#include "foundation/toolbox/format.h"

namespace KivSDK {

using engine::UrlForLog;

using engine::Hash128;
using engine::Log;

// The state is final before the callback runs, so a callback that inspects the request sees it as
// done.
void Asset::Loader::AssetRequest::OnFinished(bool success, Asset* asset) {
  state = State::Done;
  succeeded = success;
  if (onFinish) onFinish(success, asset);
}

Asset::Loader::Loader() : pending(AssetRequestComparer) {}

// Registers the record under the bundle's own name with one reference for the caller. An existing
// entry of that name would be replaced, so callers look for an open one first. A null bundle gives
// a record that is neither counted nor registered.
Asset* Asset::Loader::NewAsset(Asset::AssetType type, std::shared_ptr<engine::Bundle> bundle) {
  Asset* asset = Asset::Take();
  asset->assetType = type;
  asset->bundle = std::move(bundle);
  if (asset->bundle) {
    asset->bundleName = asset->bundle->Name();
    asset->refCount = 1;
    loadedAssets[asset->bundleName] = asset;
    Log::Info(Format("KivAsset NewAsset {0} - ref count: {1}", asset->bundleName, asset->refCount));
  }
  return asset;
}

// A hit counts as a new user: each non-null result adds a reference that needs its own Unload.
Asset* Asset::Loader::FindInLoadedAssets(const std::string& name) {
  auto it = loadedAssets.find(name);
  if (it == loadedAssets.end()) return nullptr;
  Log::Info(Format("KivAsset FindInLoadedAssets {0} - ref count: {1}", name, it->second->refCount));
  ++it->second->refCount;
  return it->second;
}

// Blocks until the bundle is open. A refused name or a failed open gives Empty() rather than null.
Asset* Asset::Loader::LoadStreamingAssets(const std::string& name) {
  if (Asset* open = FindInLoadedAssets(name)) return open;
  auto path = engine::StreamingAssets::Get().PathOf(name);
  if (!path) {
    Log::Error("[KivAsset] refused bundle name " + name);
    return Asset::Empty();
  }
  auto bundle = engine::Bundle::Open(*path);
  return bundle ? NewAsset(Asset::AssetType::STREAMING_ASSETS, std::move(bundle)) : Asset::Empty();
}

engine::Routine Asset::Loader::LoadStreamingAssetsAsync(std::string name, FinishCallback onFinish,
                                                        ProgressCallback onProgress) {
  if (Asset* open = FindInLoadedAssets(name)) {
    if (onProgress) onProgress(1);
    if (onFinish) onFinish(true, open);
    co_return;
  }
  auto path = engine::StreamingAssets::Get().PathOf(name);
  if (!path) {
    Log::Error("[KivAsset] refused bundle name " + name);
    if (onFinish) onFinish(false, Asset::Empty());
    co_return;
  }
  auto opening = std::make_shared<engine::BundleOpening>(*path);
  while (!opening->IsDone()) {
    if (onProgress) onProgress(opening->Progress());
    co_await engine::NextFrame{};
  }
  std::shared_ptr<engine::Bundle> bundle = opening->Result();
  // Another user may have opened it meanwhile; share that one.
  if (bundle && loadedAssets.contains(name)) bundle.reset();
  // No bundle here means that opening failed or that another user's copy is kept. The lookup takes
  // a reference on that copy, or returns null, which is reported as failure with Empty().
  Asset* result = bundle ? NewAsset(Asset::AssetType::STREAMING_ASSETS, std::move(bundle)) : FindInLoadedAssets(name);
  if (onFinish) onFinish(result != nullptr, result ? result : Asset::Empty());
}

// Fetches through the download cache, one progress report per frame. An empty name skips both the
// early lookup and the loadingAssets entry, so an already open bundle is noticed only once the
// fetched one reveals its name.
engine::Routine Asset::Loader::Load(std::string name, std::string url, Hash128 hash, int timeout,
                                    FinishCallback onFinish, ProgressCallback onProgress, bool hashIsDigest) {
  if (!name.empty()) {
    if (Asset* open = FindInLoadedAssets(name)) {
      if (onFinish) onFinish(true, open);
      co_return;
    }
    // Lets Processing report this name as busy until the fetch is done.
    loadingAssets.insert(name);
  }
  engine::CacheFetchSpec order;
  order.url = url;
  order.hash = hash;
  order.timeoutSeconds = timeout;
  order.hashIsDigest = hashIsDigest;
  std::shared_ptr<engine::CacheRequest> request = engine::DownloadCache::Get().Fetch(order);
  while (!request->IsDone()) {
    if (onProgress) onProgress(request->Progress());
    co_await engine::NextFrame{};
  }
  if (!name.empty()) loadingAssets.erase(name);
  // The loop ends without reporting the finished state, so the last progress value is sent here.
  if (onProgress) onProgress(request->Progress());
  std::shared_ptr<engine::Bundle> bundle = request->TakeBundle();
  if (!bundle) {
    if (onFinish) onFinish(false, Asset::Empty());
    co_return;
  }
  // Reached only with a bundle in hand, so a failed fetch does not drop the other cached versions
  // here.
  engine::DownloadCache::Get().RemoveOtherVersions(url, hash);
  // A bundle of that name already open is shared rather than opened twice.
  if (Asset* open = FindInLoadedAssets(bundle->Name())) {
    // The freshly opened duplicate is closed; the caller gets the existing record with one more
    // reference.
    bundle->Unload(true);
    if (onFinish) onFinish(true, open);
    co_return;
  }
  Asset* asset = NewAsset(Asset::AssetType::CACHE, std::move(bundle));
  if (onFinish) onFinish(true, asset);
}

void Asset::Loader::LoadFromCache(const std::string& name, const std::string& url, const Hash128& hash,
                                  FinishCallback onFinish, ProgressCallback onProgress) {
  if (!CanLoadFromCache(url, hash)) {
    if (onFinish) onFinish(false, Asset::Empty());
    return;
  }
  Log::Info(Format("KivAsset load from cache {0} {1}", UrlForLog(url), hash.ToString()));
  StartRoutine(Load(name, url, hash, LOCAL_LOAD_TIMEOUT, std::move(onFinish), std::move(onProgress)));
}

// Unlike LoadFromCache, which starts the load and returns, this one finishes only when the load
// has, so a routine can await it.
engine::Routine Asset::Loader::LoadFromCacheAsync(std::string name, std::string url, Hash128 hash,
                                                  FinishCallback onFinish, ProgressCallback onProgress) {
  if (!CanLoadFromCache(url, hash)) {
    if (onFinish) onFinish(false, Asset::Empty());
    co_return;
  }
  Log::Info(Format("KivAsset load from cache {0} {1}", UrlForLog(url), hash.ToString()));
  co_await Load(name, url, hash, LOCAL_LOAD_TIMEOUT, std::move(onFinish), std::move(onProgress));
}

// Streaming assets serve both when the cache lacks this version and when loading the cached one
// fails. In the second case onFinish hears only the outcome of the fallback, not the first
// failure.
void Asset::Loader::LoadFromCacheOrStreamingAssets(const std::string& name, const std::string& url, const Hash128& hash,
                                                   FinishCallback onFinish, ProgressCallback onProgress) {
  if (!CanLoadFromCache(url, hash)) {
    Log::Info("KivAsset load from streaming assets " + name);
    StartRoutine(LoadStreamingAssetsAsync(name, std::move(onFinish), std::move(onProgress)));
    return;
  }
  Log::Info(Format("KivAsset load from cache {0} {1}", UrlForLog(url), hash.ToString()));
  engine::Ref<Asset::Loader> self(this);
  // The callbacks are copied, not moved, because the first load and the fallback may both need
  // them. The loader is tested before use, since it may be gone by the time the load ends.
  auto fallBack = [self, name, onFinish, onProgress](bool ok, Asset* asset) {
    if (ok) {
      if (onFinish) onFinish(ok, asset);
      return;
    }
    Log::Info("KivAsset load back to streaming assets " + name);
    if (self) self->StartRoutine(self->LoadStreamingAssetsAsync(name, onFinish, onProgress));
  };
  StartRoutine(Load(name, url, hash, LOCAL_LOAD_TIMEOUT, std::move(fallBack), onProgress));
}

// Opens nothing: it returns a bundle already open under this name, with a reference added, or null
// rather than Empty().
Asset* Asset::Loader::LoadFromMemory(const std::string& name, const std::string&, const Hash128&) {
  return FindInLoadedAssets(name);
}

// An invalid hash is turned down before the cache is asked.
bool Asset::Loader::CanLoadFromCache(const std::string& url, const Hash128& hash) const {
  return hash.IsValid() && engine::DownloadCache::Get().IsCached(url, hash);
}

// Only queues the request; OnUpdate starts it. Equal requests are not merged, so callers wanting
// one download per url and hash check FindAssetRequest or Processing first.
Asset::Loader::RequestPtr Asset::Loader::Download(const std::string& url, const Hash128& hash, FinishCallback onFinish,
                                                  int timeout, int priority, bool hashIsDigest) {
  Log::Info(Format("KivAsset push download request: {0} {1} timeout:{2}, priority:{3}, onFinish == null:{4}", UrlForLog(url),
                   hash.ToString(), timeout, priority, onFinish == nullptr));
  auto request = std::make_shared<AssetRequest>();
  request->url = url;
  request->hash = hash;
  request->timeout = timeout;
  request->priority = priority;
  request->hashIsDigest = hashIsDigest;
  request->onFinish = std::move(onFinish);
  pending.Push(request);
  return request;
}

Asset::Loader::RequestPtr Asset::Loader::FindAssetRequest(const std::string& url, const Hash128& hash) const {
  for (const RequestPtr& r : downloading)
    if (r->url == url && r->hash == hash) return r;
  RequestPtr found;
  pending.ForEachUnordered([&](const RequestPtr& r) {
    if (r->url == url && r->hash == hash) found = r;
  });
  return found;
}

bool Asset::Loader::Processing(const std::string& name, const std::string& url, const Hash128& hash) const {
  return loadingAssets.contains(name) || FindAssetRequest(url, hash) != nullptr;
}

// Starts up to three requests once at most two are running, so 2 running can become 5, and nothing
// more starts until the count falls back to 2.
void Asset::Loader::OnUpdate() {
  if (downloading.size() > 2 || pending.IsEmpty()) return;
  for (int started = 0; started < 3; ++started) {
    std::optional<RequestPtr> next = pending.Pop();
    if (!next) break;
    // Listed before it starts, because the finish callback removes it from this list.
    downloading.push_back(*next);
    DoDownload(*next);
  }
}

void Asset::Loader::DoDownload(const RequestPtr& request) {
  Log::Info(Format("KivAsset start download request: {0} {1} timeout:{2}", UrlForLog(request->url), request->hash.ToString(),
                   request->timeout));
  request->state = AssetRequest::State::Downloading;
  engine::Ref<Asset::Loader> self(this);
  auto onProgress = [request](float p) { request->OnProgress(p); };
  // The request leaves the list before its callback runs, so a lookup made there no longer finds
  // it as downloading. It is completed even if the loader is gone.
  auto onFinish = [self, request](bool ok, Asset* asset) {
    if (self) std::erase(self->downloading, request);
    request->OnFinished(ok, asset);
  };
  StartRoutine(Load("", request->url, request->hash, request->timeout, std::move(onFinish), std::move(onProgress),
                    request->hashIsDigest));
}

// Gives back one reference and closes the bundle when the count reaches exactly 0. A bundle loaded
// once and then found once stands at 2, so the second Unload closes it. Empty() is never closed
// here.
void Asset::Loader::Unload(Asset* asset, bool unloadAllLoadedObjects) {
  if (!asset) return;
  --asset->refCount;
  Log::Info(Format("KivAsset Unload {0} - ref count: {1}", asset->Name(), asset->refCount));
  if (asset->refCount != 0 || asset == Asset::Empty()) return;
  // The entry goes first, since unloading returns the record to the pool, where it can be taken
  // for another bundle.
  loadedAssets.erase(asset->bundleName);
  asset->Unload(unloadAllLoadedObjects);
}

std::string Asset::Loader::Dump() const {
  std::string text = "\n";
  text += Format("Pending {0}\n", pending.Size());
  // Pending requests are listed in the queue's internal order, which need not be the order they
  // will start in.
  pending.ForEachUnordered([&](const RequestPtr& r) { text += Format("  [{0}] {1}\n", r->priority, r->url); });
  text += Format("Downing {0}\n", static_cast<int>(downloading.size()));
  for (const RequestPtr& r : downloading) text += Format("  [{0}] {1}\n", r->priority, r->url);
  text += Format("Loaded {0}\n", static_cast<int>(loadedAssets.size()));
  for (const auto& [name, asset] : loadedAssets) text += Format("  {0} ref:{1}\n", name, asset->refCount);
  return text;
}

}  // namespace KivSDK
