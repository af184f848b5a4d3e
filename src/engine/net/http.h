// Http: the engine's HTTP client. Transfers run on one worker thread over libcurl's multi interface
// (connections are kept and reused); every result is handed back through Engine::Post, so it arrives
// on the main thread in a later frame, never inside Send. Only https is spoken, except plain http to
// a loopback host (the test servers); certificates are always checked and redirects are not followed.
// Every reply is held to a size cap: a server cannot take the game's memory, and no body is copied on
// the main thread (the result is moved to the callback).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequestSpec {
  std::string url;
  std::string method = "GET";
  std::string body;     // sent when not empty
  HttpHeaders headers;  // sent in this order; no Content-Type unless one is given here
  double timeoutSeconds = 30;
  // A reply body over this many bytes ends the transfer as a failure ("reply over ... bytes").
  size_t maxBodyBytes = kDefaultMaxBodyBytes;
  // When set, the body streams into this file (created or truncated) and HttpResult::body stays empty.
  std::filesystem::path bodyFile;

  static constexpr size_t kDefaultMaxBodyBytes = size_t{4} << 20;
};

struct HttpResult {
  bool transferOk = false;  // a whole reply arrived, whatever its status
  long status = 0;
  std::string body;
  HttpHeaders headers;  // reply headers, names in lower case
  std::string error;    // the network fault, "HTTP <status>" for a status other than 2xx, or the cap
  size_t bodyBytes = 0;  // what arrived of the body (also when it streamed to a file)

  // A redirect is not followed, so it is a failure like an error status.
  bool Succeeded() const { return transferOk && status >= 200 && status < 300; }
  std::optional<std::string> Header(std::string_view name) const;
};

// What a caller can watch while its transfer runs (from the main thread).
class HttpTransfer {
 public:
  float Progress() const { return progress_.load(); }  // 0..1 of the reply body when its size is known
  bool IsDone() const { return done_.load(); }
  void SetProgress(float p) { progress_.store(p); }  // the worker's side

 private:
  friend class Http;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
};

struct CurlLibrary;

class Http final : public EngineService {
 public:
  // The result is the callback's to keep: move the body out rather than copy it.
  using Callback = std::function<void(HttpResult&)>;
  explicit Http(Engine& engine);
  ~Http() override;
  static Http& Get() { return Engine::Current().GetService<Http>(); }

  // Starts the transfer; `onDone` runs once on the main thread when it ends (also for a refused URL).
  std::shared_ptr<HttpTransfer> Send(HttpRequestSpec call, Callback onDone);
  int InFlight() const { return inFlight_.load(); }
  // Body bytes received by every transfer of this client so far (a flood shows here first).
  size_t BytesReceived() const { return bytesReceived_.load(); }

  // https, or http to localhost / 127.0.0.0/8 / ::1; `why` says what is wrong otherwise.
  static bool IsAllowedUrl(std::string_view url, std::string* why = nullptr);

 private:
  struct Job;
  void Run();
  void Finish(Job& job, int curlCode);

  Engine& engine_;
  const CurlLibrary* curl_;  // null without libcurl: every transfer ends refused
  std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;
  std::atomic<bool> stop_{false};
  std::atomic<int> inFlight_{0};
  std::atomic<size_t> bytesReceived_{0};
  void* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace engine
