// DownloadCache: downloaded bundles in the data folder, one file per address and 128-bit version.
// A file enters the cache only whole: it is downloaded to a temporary file, must open as a zip whose
// every entry passes its CRC, must match its version hash when that hash is a content digest, and is
// only then renamed into place; anything else is deleted and reported as a failure.
// Writing and checking a downloaded file runs on a worker, so a large bundle costs the frame nothing.
// Layout: <data>/bundle_cache/<bundle name>/<address key>/<hash>/<bundle name>.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/assets/bundle.h"
#include "engine/assets/hash128.h"
#include "engine/core/engine.h"
#include "engine/net/http.h"

namespace engine {

struct CacheFetchSpec {
  std::string url;
  Hash128 hash;
  double timeoutSeconds = 30;
  // The hash is the first 128 bits of the file's SHA-256 (content bundles); false for a hash that
  // only numbers a version (the remote table set), which is then not compared.
  bool hashIsDigest = true;
};

// One fetch: served from the cache, or downloaded and cached. Done in a later frame, never at once.
class CacheRequest : public Waitable {
 public:
  bool IsDone() override { return done_; }
  float Progress() const;
  bool Succeeded() const { return bundle_ != nullptr; }
  bool IsNetworkError() const { return networkError_; }  // no reply, or an error status
  const std::string& Error() const { return error_; }
  // The open bundle on success; ownership passes to the caller.
  std::shared_ptr<Bundle> TakeBundle() { return std::move(bundle_); }

 private:
  friend class DownloadCache;
  bool done_ = false;
  bool networkError_ = false;
  std::string error_;
  std::shared_ptr<Bundle> bundle_;
  std::shared_ptr<HttpTransfer> transfer_;
};

class DownloadCache final : public EngineService {
 public:
  explicit DownloadCache(Engine& engine);
  // Files still being checked are finished first, so no temporary file is left behind.
  ~DownloadCache() override;
  static DownloadCache& Get() { return Engine::Current().GetService<DownloadCache>(); }

  // Empty when the engine has no data folder (nothing is then cached).
  std::filesystem::path Folder() const;
  bool IsCached(std::string_view url, const Hash128& hash) const;
  std::shared_ptr<CacheRequest> Fetch(CacheFetchSpec order);
  // Deletes every cached version of the address's bundle name except this one.
  void RemoveOtherVersions(std::string_view url, const Hash128& hash);

  // The last path segment of the address when it is a plain file name.
  static std::optional<std::string> BundleNameOf(std::string_view url);

 private:
  std::optional<std::filesystem::path> PathOf(std::string_view url, const Hash128& hash) const;
  void Complete(const std::shared_ptr<CacheRequest>& request, const CacheFetchSpec& order, const HttpResult& reply);
  static void Fail(CacheRequest& request, std::string error, bool network);
  // Writes the body beside its final place, checks it and moves it in; empty, or what was wrong.
  static std::string Admit(const std::filesystem::path& final, const std::filesystem::path& temp,
                           const std::string& body, const CacheFetchSpec& order);
  void RunChecks();

  Engine& engine_;
  int tempCounter_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> checks_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
