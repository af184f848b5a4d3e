#include "engine/assets/download_cache.h"

#include <system_error>

#include "engine/assets/streaming_assets.h"
#include "engine/core/log.h"
#include "engine/core/worker_jobs.h"
#include "engine/io/digest.h"
#include "engine/io/file_io.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string AddressKey(std::string_view url) {
  const auto sha = digest::Sha256(url);
  return digest::ToHex(sha.data(), 8);
}

}  // namespace

DownloadCache::DownloadCache(Engine& engine) : engine_(engine), worker_([this] { RunChecks(); }) {}

DownloadCache::~DownloadCache() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void DownloadCache::RunChecks() {
  for (;;) {
    std::function<void()> check;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !checks_.empty(); });
      if (checks_.empty()) return;
      check = std::move(checks_.front());
      checks_.pop_front();
    }
    check();
  }
}

float CacheRequest::Progress() const {
  if (done_) return 1;
  return transfer_ ? transfer_->Progress() : 0;
}

std::optional<std::string> DownloadCache::BundleNameOf(std::string_view url) {
  std::string_view path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (!IsPlainFileName(name)) return std::nullopt;
  return std::string(name);
}

fs::path DownloadCache::Folder() const {
  return engine_.DataDir().empty() ? fs::path() : engine_.DataDir() / "bundle_cache";
}

std::optional<fs::path> DownloadCache::PathOf(std::string_view url, const Hash128& hash) const {
  auto name = BundleNameOf(url);
  if (!name || Folder().empty()) return std::nullopt;
  return Folder() / *name / AddressKey(url) / hash.ToString() / *name;
}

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
  for (const auto& address : fs::directory_iterator(Folder() / *name, ec)) {
    for (const auto& version : fs::directory_iterator(address.path(), ec)) {
      if (version.path() != keep) fs::remove_all(version.path(), ec);
    }
    if (fs::is_empty(address.path(), ec)) fs::remove(address.path(), ec);
  }
}

void DownloadCache::Fail(CacheRequest& request, std::string error, bool network) {
  request.error_ = std::move(error);
  request.networkError_ = network;
  request.done_ = true;
}

std::shared_ptr<CacheRequest> DownloadCache::Fetch(CacheFetchSpec order) {
  auto request = std::make_shared<CacheRequest>();
  auto path = PathOf(order.url, order.hash);
  if (!path || !order.hash.IsValid()) {
    const std::string why = !order.hash.IsValid() ? "invalid version hash"
                            : Folder().empty()   ? "no data folder"
                                                 : "bundle name refused";
    Log::Error("[DownloadCache] " + order.url + ": " + why);
    engine_.Post([request, why] { Fail(*request, why, false); });
    return request;
  }
  if (IsCached(order.url, order.hash)) {
    engine_.Post([request, file = *path] {
      request->bundle_ = Bundle::Open(file);
      if (!request->bundle_) request->error_ = "cached file does not open";
      request->done_ = true;
    });
    return request;
  }
  HttpRequestSpec http;
  http.url = order.url;
  http.timeoutSeconds = order.timeoutSeconds;
  request->transfer_ = engine_.GetService<Http>().Send(
      std::move(http), [this, request, order](const HttpResult& reply) { Complete(request, order, reply); });
  return request;
}

void DownloadCache::Complete(const std::shared_ptr<CacheRequest>& request, const CacheFetchSpec& order,
                             const HttpResult& reply) {
  if (!reply.Succeeded()) {
    Fail(*request, reply.error, true);
    return;
  }
  const fs::path final = *PathOf(order.url, order.hash);
  const fs::path temp = final.parent_path() / (".download-" + std::to_string(++tempCounter_) + ".tmp");
  Engine* engine = &engine_;
  // Shared because the queue holds copyable functions; a check dropped unrun ends the job too.
  auto job = std::make_shared<WorkerJobs::Ticket>(engine_.GetService<WorkerJobs>().Begin());
  auto check = [engine, request, order, final, temp, body = reply.body, job] {
    std::string problem = Admit(final, temp, body, order);
    engine->Post([request, order, final, problem = std::move(problem)] {
      if (!problem.empty()) {
        Log::Error("[DownloadCache] " + order.url + ": " + problem);
        Fail(*request, problem, false);
        return;
      }
      request->bundle_ = Bundle::Open(final);
      if (!request->bundle_) request->error_ = "downloaded file does not open";
      request->done_ = true;
    });
    job->End();
  };
  {
    std::lock_guard lock(mutex_);
    checks_.push_back(std::move(check));
  }
  wake_.notify_one();
}

std::string DownloadCache::Admit(const fs::path& final, const fs::path& temp, const std::string& body,
                                 const CacheFetchSpec& order) {
  std::error_code ec;
  fs::create_directories(final.parent_path(), ec);
  std::string problem;
  if (auto written = fileio::ReplaceFile(temp, body); !written.ok) {
    problem = "cannot write: " + written.error;
  } else if (std::string zipError; !Bundle::Verify(temp, &zipError)) {
    problem = "not a whole bundle: " + zipError;
  } else if (const Hash128 digest = Hash128::OfContent(body); order.hashIsDigest && digest != order.hash) {
    problem = "content digest " + digest.ToString() + " is not " + order.hash.ToString();
  } else {
    fs::rename(temp, final, ec);
    if (ec) problem = "cannot move into the cache: " + ec.message();
  }
  if (!problem.empty()) fs::remove(temp, ec);
  return problem;
}

}  // namespace engine
