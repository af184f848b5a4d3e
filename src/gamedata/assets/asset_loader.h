// KivSDK::Asset::Loader: the one place that opens bundles, from the app's streaming assets or through
// the engine's download cache. Open bundles are shared by name with a reference count; downloads wait
// in a priority queue and start a few per frame. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/hash128.h"
#include "engine/routine/routine.h"
#include "foundation/core/singleton.h"
#include "gamedata/assets/asset.h"
#include "gamedata/assets/priority_queue.h"

namespace KivSDK {

class Asset::Loader : public Singleton<Asset::Loader> {
 public:
  using FinishCallback = std::function<void(bool success, Asset* asset)>;
  using ProgressCallback = std::function<void(float progress)>;
  static constexpr int LOCAL_LOAD_TIMEOUT = 1;

  class AssetRequest {
   public:
    enum class State { Waiting = 0, Downloading = 1, Done = 2 };
    void Start() { state = State::Downloading; }
    void OnProgress(float p) { progress = p; }
    void OnFinished(bool success, Asset* asset);

    std::string url;
    engine::Hash128 hash;
    int timeout = 30;
    int priority = 0;
    float progress = 0;
    State state = State::Waiting;
    bool succeeded = false;  // how it ended, once Done
    bool hashIsDigest = true;
    FinishCallback onFinish;
  };
  using RequestPtr = std::shared_ptr<AssetRequest>;
  // Smaller priority numbers first.
  static int AssetRequestComparer(const RequestPtr& a, const RequestPtr& b) { return a->priority - b->priority; }

  Loader();

  // Streaming assets
  Asset* LoadStreamingAssets(const std::string& name);
  engine::Routine LoadStreamingAssetsAsync(std::string name, FinishCallback onFinish, ProgressCallback onProgress);

  // Download cache
  // `hashIsDigest` false: the hash only numbers a version, so the cache does not compare the content.
  engine::Routine Load(std::string name, std::string url, engine::Hash128 hash, int timeout, FinishCallback onFinish,
                       ProgressCallback onProgress, bool hashIsDigest = true);
  void LoadFromCache(const std::string& name, const std::string& url, const engine::Hash128& hash,
                     FinishCallback onFinish, ProgressCallback onProgress);
  engine::Routine LoadFromCacheAsync(std::string name, std::string url, engine::Hash128 hash, FinishCallback onFinish,
                                     ProgressCallback onProgress);
  void LoadFromCacheOrStreamingAssets(const std::string& name, const std::string& url, const engine::Hash128& hash,
                                      FinishCallback onFinish, ProgressCallback onProgress);
  Asset* LoadFromMemory(const std::string& name, const std::string& url, const engine::Hash128& hash);
  bool CanLoadFromCache(const std::string& url, const engine::Hash128& hash) const;

  // Downloads
  RequestPtr Download(const std::string& url, const engine::Hash128& hash, FinishCallback onFinish, int timeout,
                      int priority, bool hashIsDigest = true);
  RequestPtr FindAssetRequest(const std::string& url, const engine::Hash128& hash) const;
  bool Processing(const std::string& name, const std::string& url, const engine::Hash128& hash) const;

  // Records
  void Unload(Asset* asset, bool unloadAllLoadedObjects);
  std::string Dump() const;

  // State, read by tests and the debug panel
  const PriorityQueue<RequestPtr>& Pending() const { return pending; }
  const std::vector<RequestPtr>& Downloading() const { return downloading; }
  const std::set<std::string>& LoadingAssets() const { return loadingAssets; }
  const std::map<std::string, Asset*>& LoadedAssets() const { return loadedAssets; }

 protected:
  void OnUpdate() override;

 private:
  Asset* NewAsset(Asset::AssetType type, std::shared_ptr<engine::Bundle> bundle);
  Asset* FindInLoadedAssets(const std::string& name);
  void DoDownload(const RequestPtr& request);

  PriorityQueue<RequestPtr> pending;
  std::vector<RequestPtr> downloading;
  std::set<std::string> loadingAssets;
  std::map<std::string, Asset*> loadedAssets;
};

}  // namespace KivSDK
