/*
 * Fetches bundles by address and version hash, keeping checked copies on disk. Fetch sends a
 * cached file to OpenChecked and anything else to Download, whose reply arrives in Complete. Both
 * paths queue the costly Check for the single worker thread, which hands its result back through
 * engine_.Post; the posted function then opens the bundle and marks the request done. The mutex
 * guards only the queue and stop_, while requests and downloading_ are left alone by the worker. A
 * cached copy that fails its check is deleted and goes through Download with the same request.
 */
#include "engine/assets/download_cache.h"

#include <system_error>

#include "engine/assets/streaming_assets.h"
#include "engine/core/log.h"
#include "engine/core/log_text.h"
#include "engine/core/worker_jobs.h"
#include "engine/io/digest.h"
#include "engine/io/file_io.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Hashes the full address, query included, although BundleNameOf cuts the query off. Addresses
// ending in "a.bundle?v=1" and "a.bundle?v=2" thus share a name folder but get separate key
// folders.
std::string AddressKey(std::string_view url) {
  const auto sha = digest::Sha256(url);
  return digest::ToHex(sha.data(), 8);
}

}  // namespace

// The thread starts inside the initializer list, so worker_ has to stay the last member: RunChecks
// uses the mutex, queue and flags at once.
DownloadCache::DownloadCache(Engine& engine) : engine_(engine), worker_([this] { RunChecks(); }) {}

DownloadCache::~DownloadCache() {
  // Raised before the join so that a running check gives up early instead of finishing a large
  // file.
  cancel_.store(true);
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so the worker cannot miss the wake-up between testing the condition and
    // going to sleep.
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
  std::error_code ec;
  // Runs after the join, when no check can still be reading or renaming these files.
  for (const fs::path& temp : downloading_) {
    fs::remove(temp, ec);
    RemoveEmptyFolders(temp.parent_path());
  }
}

void DownloadCache::RunChecks() {
  for (;;) {
    std::function<void()> check;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !checks_.empty(); });
      // Leaves only when the queue is empty, so checks queued before the stop still run; with
      // cancel_ set they post nothing.
      if (checks_.empty()) return;
      check = std::move(checks_.front());
      checks_.pop_front();
    }
    // Called without the lock, so QueueCheck does not wait for a long check.
    check();
  }
}

// A finished request reports 1 even if it failed. While a cached copy is being checked there is no
// transfer, so it reports 0.
float CacheRequest::Progress() const {
  if (done_) return 1;
  return transfer_ ? transfer_->Progress() : 0;
}

// "x/y/puzzle.bundle?v=2#top" is cut at the '?' and then after the last '/', giving
// "puzzle.bundle". The result becomes a folder and a file name in PathOf, hence the plain-name
// test.
std::optional<std::string> DownloadCache::BundleNameOf(std::string_view url) {
  std::string_view path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (!IsPlainFileName(name)) return std::nullopt;
  return std::string(name);
}

fs::path DownloadCache::Folder() const {
  // Without this case an empty data folder would yield the relative path "bundle_cache", inside
  // the working directory.
  return engine_.DataDir().empty() ? fs::path() : engine_.DataDir() / "bundle_cache";
}

// Fetch turns away requests for which this is empty; OpenChecked, Download and Complete
// dereference the result on that ground.
std::optional<fs::path> DownloadCache::PathOf(std::string_view url, const Hash128& hash) const {
  auto name = BundleNameOf(url);
  if (!name || Folder().empty()) return std::nullopt;
  return Folder() / *name / AddressKey(url) / hash.ToString() / *name;
}

// Tells only that the file exists. Its content is tested later by Check.
bool DownloadCache::IsCached(std::string_view url, const Hash128& hash) const {
  auto path = PathOf(url, hash);
  std::error_code ec;
  return hash.IsValid() && path && fs::is_regular_file(*path, ec);
}

void DownloadCache::RemoveOtherVersions(std::string_view url, const Hash128& hash) {
  auto name = BundleNameOf(url);
  if (!name || Folder().empty()) return;
  const fs::path keep = Folder() / *name / AddressKey(url) / hash.ToString();
  std::error_code ec;
  // Covers every address key under the bundle name, so copies from other addresses go too, even
  // with the same hash. A missing folder sets ec and yields no iterations.
  for (const auto& address : fs::directory_iterator(Folder() / *name, ec)) {
    for (const auto& version : fs::directory_iterator(address.path(), ec)) {
      if (version.path() != keep) fs::remove_all(version.path(), ec);
    }
    if (fs::is_empty(address.path(), ec)) fs::remove(address.path(), ec);
  }
}

void DownloadCache::RemoveEmptyFolders(const fs::path& versionFolder) const {
  std::error_code ec;
  const fs::path top = Folder();
  for (fs::path folder = versionFolder; !folder.empty() && folder != top && folder.parent_path() != folder;
       folder = folder.parent_path()) {
    // Stops at the first folder that still holds something. If a second version of the same
    // address exists, the hash folder goes and the address folder stays. The cache's top folder is
    // never removed.
    if (!fs::is_empty(folder, ec) || ec) return;
    fs::remove(folder, ec);
  }
}

void DownloadCache::Fail(CacheRequest& request, std::string error, bool network) {
  request.error_ = std::move(error);
  request.networkError_ = network;
  request.done_ = true;
}

void DownloadCache::QueueCheck(std::function<void()> check) {
  // Shared because the queue holds copyable functions; a check dropped unrun ends the job too. The job
  // ends after the check has posted its result, so whoever waits for the workers sees the result next.
  auto job = std::make_shared<WorkerJobs::Ticket>(engine_.GetService<WorkerJobs>().Begin());
  {
    std::lock_guard lock(mutex_);
    checks_.push_back([check = std::move(check), job] {
      check();
      job->End();
    });
  }
  wake_.notify_one();
}

std::shared_ptr<CacheRequest> DownloadCache::Fetch(CacheFetchSpec order) {
  auto request = std::make_shared<CacheRequest>();
  auto path = PathOf(order.url, order.hash);
  if (!path || !order.hash.IsValid()) {
    const std::string why = !order.hash.IsValid() ? "invalid version hash"
                            : Folder().empty()   ? "no data folder"
                                                 : "bundle name refused";
    Log::Error("[DownloadCache] " + UrlForLog(order.url) + ": " + why);
    // Posted rather than called directly, so the caller never gets a request that is already done.
    engine_.Post([request, why] { Fail(*request, why, false); });
    return request;
  }
  if (IsCached(order.url, order.hash)) {
    OpenChecked(request, order);
  } else {
    Download(request, order);
  }
  return request;
}

void DownloadCache::OpenChecked(const std::shared_ptr<CacheRequest>& request, const CacheFetchSpec& order) {
  const fs::path file = *PathOf(order.url, order.hash);
  QueueCheck([this, request, order, file] {
    std::string problem = Check(file, order);
    // On shutdown the result is dropped, since nobody is left to receive it.
    if (cancel_.load()) return;
    engine_.Post([this, request, order, file, problem = std::move(problem)] {
      if (problem.empty()) {
        request->bundle_ = Bundle::Open(file);
        if (request->bundle_) {
          request->done_ = true;
          return;
        }
      }
      // A cached copy that no longer passes (cut short, changed on disk) is fetched again.
      Log::Warning("[DownloadCache] " + file.filename().string() + ": the cached copy is broken (" +
                   (problem.empty() ? std::string("does not open") : problem) + "); fetching it again");
      std::error_code ec;
      fs::remove(file, ec);
      // The request is still not done here, so its waiter simply waits on through the download.
      Download(request, order);
    });
  });
}

void DownloadCache::Download(const std::shared_ptr<CacheRequest>& request, const CacheFetchSpec& order) {
  const fs::path final = *PathOf(order.url, order.hash);
  std::error_code ec;
  fs::create_directories(final.parent_path(), ec);
  if (ec) {
    Log::Error("[DownloadCache] " + final.filename().string() + ": cannot make its folder: " + ec.message());
    engine_.Post([request, why = ec.message()] { Fail(*request, "cannot make its folder: " + why, false); });
    return;
  }
  // The file lies beside its final place, so the later rename stays within one folder. The counter
  // gives two fetches of the same version separate files.
  const fs::path temp = final.parent_path() / (".download-" + std::to_string(++tempCounter_) + ".tmp");
  // Recorded before the transfer starts, so the destructor can remove a partly written file.
  downloading_.insert(temp);
  HttpRequestSpec http;
  http.url = order.url;
  http.timeoutSeconds = order.timeoutSeconds;
  http.maxBodyBytes = order.maxBytes;
  http.bodyFile = temp;
  request->transfer_ = engine_.GetService<Http>().Send(
      std::move(http), [this, request, order, temp](const HttpResult& reply) { Complete(request, order, temp, reply); });
}

void DownloadCache::Complete(const std::shared_ptr<CacheRequest>& request, const CacheFetchSpec& order,
                             const fs::path& temp, const HttpResult& reply) {
  const fs::path final = *PathOf(order.url, order.hash);
  const std::string name = final.filename().string();
  if (!reply.Succeeded()) {
    downloading_.erase(temp);
    std::error_code ec;
    fs::remove(temp, ec);
    RemoveEmptyFolders(final.parent_path());
    Log::Error("[DownloadCache] " + name + ": download failed: " + LogQuote(reply.error));
    Fail(*request, reply.error, true);
    return;
  }
  QueueCheck([this, request, order, final, temp, name] {
    std::string problem = Check(temp, order);
    std::error_code ec;
    if (problem.empty()) {
      // The move happens on the worker, straight after the check, so the final path only ever
      // receives a file that passed.
      fs::rename(temp, final, ec);
      if (ec) problem = "cannot move into the cache: " + ec.message();
    }
    if (!problem.empty()) fs::remove(temp, ec);
    if (cancel_.load()) return;
    engine_.Post([this, request, final, temp, name, problem = std::move(problem)] {
      // Forgotten only now, so until this runs the destructor still cleans up after it.
      downloading_.erase(temp);
      if (!problem.empty()) {
        RemoveEmptyFolders(final.parent_path());
        Log::Error("[DownloadCache] " + name + ": " + problem);
        Fail(*request, problem, false);
        return;
      }
      request->bundle_ = Bundle::Open(final);
      if (!request->bundle_) request->error_ = "downloaded file does not open";
      request->done_ = true;
    });
  });
}

std::string DownloadCache::Check(const fs::path& file, const CacheFetchSpec& order) {
  if (order.hashIsDigest) {
    const auto sha = digest::Sha256OfFile(file, &cancel_);
    // A missing digest means either cancelled or unreadable; the flag tells which.
    if (!sha) return cancel_.load() ? "cancelled" : "cannot read the file";
    if (const Hash128 digest = Hash128::FromDigest(*sha); digest != order.hash)
      return "content digest " + digest.ToString() + " is not " + order.hash.ToString();
  }
  std::string zipError;
  uint64_t inflated = 0;
  // The cap here is 128 MiB over all entries, which is stricter than the 256 MiB limit Verify
  // applies to a single one.
  const bool whole = Bundle::Verify(
      file, &zipError, nullptr,
      {.maxInflatedBytes = CacheFetchSpec::kMaxInflatedBytes, .cancel = &cancel_, .inflatedBytes = &inflated});
  // Added for refused archives as well, since the count is of work done.
  bytesInflated_.fetch_add(inflated);
  return whole ? std::string() : "not a whole bundle: " + zipError;
}

}  // namespace engine
