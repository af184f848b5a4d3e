// DownloadCache: downloaded bundles in the data folder, one file per address and 128-bit version.
// A file enters the cache only whole: it streams to a temporary file under a size cap, must match its
// version hash when that hash is a content digest (checked before anything is inflated), must open as
// a zip whose every entry passes its CRC within an inflated-size cap, and is only then renamed into
// place; anything else is deleted and reported as a failure. A cached file is checked the same way
// before it is opened, and fetched again when it no longer passes.
// Checking runs on a worker, so a large bundle costs the frame nothing; quitting cancels it.
// Layout: <data>/bundle_cache/<bundle name>/<address key>/<hash>/<bundle name>.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
  size_t maxBytes = kDefaultMaxBytes;  // the download's cap; shipped bundles are under 1 MB

  static constexpr size_t kDefaultMaxBytes = size_t{32} << 20;
  // What a check may inflate of one bundle before it is refused.
  static constexpr uint64_t kMaxInflatedBytes = uint64_t{128} << 20;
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
  // Cancels the checks still running or queued and removes the temporary files of downloads in flight.
  ~DownloadCache() override;
  static DownloadCache& Get() { return Engine::Current().GetService<DownloadCache>(); }

  // Empty when the engine has no data folder (nothing is then cached).
  std::filesystem::path Folder() const;
  bool IsCached(std::string_view url, const Hash128& hash) const;
  std::shared_ptr<CacheRequest> Fetch(CacheFetchSpec order);
  // Deletes every cached version of the address's bundle name except this one.
  void RemoveOtherVersions(std::string_view url, const Hash128& hash);

  // Bytes inflated by the checks of this cache so far (a refused archive should cost none).
  uint64_t BytesInflated() const { return bytesInflated_.load(); }

  // The last path segment of the address when it is a plain file name.
  static std::optional<std::string> BundleNameOf(std::string_view url);

 private:
  std::optional<std::filesystem::path> PathOf(std::string_view url, const Hash128& hash) const;
  void Download(const std::shared_ptr<CacheRequest>& request, const CacheFetchSpec& order);
  void Complete(const std::shared_ptr<CacheRequest>& request, const CacheFetchSpec& order,
                const std::filesystem::path& temp, const HttpResult& reply);
  void OpenChecked(const std::shared_ptr<CacheRequest>& request, const CacheFetchSpec& order);
  static void Fail(CacheRequest& request, std::string error, bool network);
  // Digest first, then every entry; empty, or what was wrong.
  std::string Check(const std::filesystem::path& file, const CacheFetchSpec& order);
  // Removes the version's folder and those above it that are left empty.
  void RemoveEmptyFolders(const std::filesystem::path& versionFolder) const;
  void QueueCheck(std::function<void()> check);
  void RunChecks();

  Engine& engine_;
  int tempCounter_ = 0;
  std::set<std::filesystem::path> downloading_;  // temporary files of transfers in flight
  std::atomic<bool> cancel_{false};
  std::atomic<uint64_t> bytesInflated_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> checks_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
